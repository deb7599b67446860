#include "ui/menus/MenuServices.h"

// Until the platform service manager is part of the build, advertisements
// pay at once and the login succeeds, as the desktop mode does.
void MenuServices::ShowRewardedVideo(const std::string& placement, VideoCallback callback) {
    if (callback) callback(placement, CALLBACK_CLOSED, true);
}

void MenuServices::DoLogin(LoginCallback callback, bool isFirstPage) {
    (void)isFirstPage;
    if (callback) callback(true);
}

MenuServices::VideoCallback MenuServices::OnRewarded(std::function<void()> paid) {
    return [paid = std::move(paid)](const std::string&, int callbackType, bool rewarded) {
        if (callbackType == CALLBACK_CLOSED && rewarded && paid) paid();
    };
}
