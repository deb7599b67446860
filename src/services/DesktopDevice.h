#pragma once
// Desktop mode: no ad SDK, no social SDK, no publisher. The manager never
// sends advertisements here (they succeed at once, unseen); whatever reaches
// it does nothing.
#include "services/PlatformDevice.h"

class DesktopDevice : public PlatformDevice {
public:
    ServiceMode Mode() const override { return ServiceMode::Desktop; }
    void AddAdHandler(AdKind, AdEvent, Handler) override {}
    void AddInitialisedHandler(Handler) override {}
    void InitialiseAds(const std::string&, const std::string&) override {}
    void LoadAd(AdKind, const std::string&) override {}
    bool IsAdReady(AdKind, const std::string&) const override { return false; }
    void ShowAd(AdKind, const std::string&) override {}
    bool IsSocialInitialised() const override { return false; }
    void InitialiseSocial(std::function<void(bool)>, Handler) override {}
    void SendAppActivated() override {}
    void SetLoginAnswers(Answer, Answer) override {}
    void CheckLog() override {}
    void Login(const std::string&) override {}
    void ShowToast(const std::string&) override {}
    void CloseGame() override {}
};
