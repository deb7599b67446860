#pragma once
// The menus' one door to the platform services: the login of the start
// screen and rewarded advertisements. Each caller acts only on a rewarded
// close (callback type 3 with the rewarded flag).
#include <functional>
#include <string>

class MenuServices {
public:
    static constexpr int CALLBACK_CLOSED = 3;  // the advertisement was closed

    using VideoCallback = std::function<void(const std::string& placement, int callbackType, bool rewarded)>;
    using LoginCallback = std::function<void(bool result)>;

    static void ShowRewardedVideo(const std::string& placement, VideoCallback callback);
    static void DoLogin(LoginCallback callback, bool isFirstPage);
    // Wraps `paid` so that it runs only on a rewarded close.
    static VideoCallback OnRewarded(std::function<void()> paid);
};
