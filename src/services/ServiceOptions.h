#pragma once
// What the command line chooses for the services:
//   --ads instant                 desktop mode (the default): ads succeed at once, unseen
//   --ads nosdk                   no-SDK mode, the same to the game
//   --ads none                    the device path with a network that never fills
//   --ads simulated[:fill=F,reward=R,length=S,fail=P]
//                                 the device path with a simulated network: a load
//                                 fills with probability F, a shown rewarded ad pays
//                                 with probability R (else it is closed early, with no
//                                 result), an ad lasts S seconds, a show fails to
//                                 display with probability P (defaults 0.9, 0.9, 5, 0)
//   --login ok|refused|never      the simulated publisher login's answers
#include <string>

enum class AdsMode { Instant, NoSdk, None, Simulated };

// ok: the player is not logged in yet and the login succeeds; refused: the
// login is refused; never: the login never answers.
enum class LoginAnswerMode { Ok, Refused, Never };

struct SimulatedAdSettings {
    float fill = 0.9f;
    float reward = 0.9f;
    float length = 5.0f;
    float fail = 0.0f;
};

struct ServiceOptions {
    AdsMode ads = AdsMode::Instant;
    SimulatedAdSettings simulated;
    LoginAnswerMode login = LoginAnswerMode::Ok;
    // Runs that must repeat (a fixed frame time: headless, scripted,
    // recorded) take the network's answers at a fixed moment of game time,
    // never when the wall clock happens to bring them.
    bool repeatable = false;

    // False (leaving `options` as it was) on a value that is not of the forms above.
    static bool ParseAds(const std::string& text, ServiceOptions& options);
    static bool ParseLogin(const std::string& text, ServiceOptions& options);
};
