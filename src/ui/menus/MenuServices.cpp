#include "ui/menus/MenuServices.h"

#include "services/SDKMgr.h"

// Through the platform service manager; with no engine running (no manager)
// they behave as its desktop mode does.
void MenuServices::ShowRewardedVideo(const std::string& placement, VideoCallback callback) {
    if (SDKMgr* services = SDKMgr::Instance()) {
        services->ShowRewardedVideo(placement, std::move(callback));
        return;
    }
    if (callback) callback(placement, CALLBACK_CLOSED, true);
}

void MenuServices::DoLogin(LoginCallback callback, bool isFirstPage) {
    if (SDKMgr* services = SDKMgr::Instance()) {
        services->doLogin(std::move(callback), isFirstPage);
        return;
    }
    if (callback) callback(false);
}

MenuServices::VideoCallback MenuServices::OnRewarded(std::function<void()> paid) {
    return [paid = std::move(paid)](const std::string&, int callbackType, bool rewarded) {
        if (callbackType == CALLBACK_CLOSED && rewarded && paid) paid();
    };
}
