#pragma once
// The device side of the platform services: what the bridge needs from the
// advertisement mediation SDK, the social SDK, the publisher's login class and
// the phone's toast. On a phone each call maps onto those SDKs and a JNI call
// (docs/android.md); the desktop build has a desktop mode, a no-SDK mode and a
// simulated ad network with a simulated publisher login.
//
// Threading: every call is made on the game's main thread, and every handler
// and answer is delivered there, from Update (called once per frame).
#include <functional>
#include <string>

#include "services/DeviceScreen.h"

enum class AdKind { Interstitial, Rewarded };

// Events an ad unit raises after a load or a show.
enum class AdEvent { Loaded, LoadFailed, DisplayFailed, Displayed, Clicked, Hidden, RewardReceived };

// How the manager treats the device: desktop and no-SDK short-circuit the
// advertisements (they succeed at once, unseen) and most other services.
enum class ServiceMode { Desktop, NoSdk, Device };

const char* AdKindName(AdKind kind);

class PlatformDevice {
public:
    using Handler = std::function<void()>;
    // Answer of the publisher's login class: "1" means logged in or successful.
    using Answer = std::function<void(const std::string& answer)>;

    virtual ~PlatformDevice() = default;
    virtual ServiceMode Mode() const = 0;

    // Advertisement mediation SDK. Handlers are added, never replaced: a
    // second registration of the same event runs both.
    virtual void AddAdHandler(AdKind kind, AdEvent event, Handler handler) = 0;
    virtual void AddInitialisedHandler(Handler handler) = 0;
    // The key and the user id are handed over as given; implementations never log the key.
    virtual void InitialiseAds(const std::string& sdkKey, const std::string& userId) = 0;
    virtual void LoadAd(AdKind kind, const std::string& adUnit) = 0;
    virtual bool IsAdReady(AdKind kind, const std::string& adUnit) const = 0;
    virtual void ShowAd(AdKind kind, const std::string& adUnit) = 0;

    // Social SDK.
    virtual bool IsSocialInitialised() const = 0;
    virtual void InitialiseSocial(std::function<void(bool ok)> onComplete, Handler onViewHidden) = 0;
    virtual void SendAppActivated() = 0;

    // The publisher's login class: checkLog and login. The answers come back
    // through the routes given here (the manager's CheckLoginCallback and LoginCallback).
    virtual void SetLoginAnswers(Answer checkLogAnswer, Answer loginAnswer) = 0;
    virtual void CheckLog() = 0;
    // On a phone the login also gets the activity and the app icon's resource id.
    virtual void Login(const std::string& gameName) = 0;

    // A short notice on the screen, shown for the long duration.
    virtual void ShowToast(const std::string& message) = 0;
    virtual void CloseGame() = 0;

    // Delivers what is due at `gameTime` (seconds of game time).
    virtual void Update(float gameTime) { (void)gameTime; }

    // What this device shows by itself, for the interface to draw.
    DeviceScreen& Screen() { return m_screen; }

protected:
    DeviceScreen m_screen;
};
