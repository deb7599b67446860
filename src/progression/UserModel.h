#pragma once
// The player's profile: the level to race next, the diamond and card
// balances, the nickname and two flags of the start screen. Loaded from the
// key-value store on first access; each value is written back the moment it
// changes. Diamond and card changes are announced ("diamondChanged",
// "cardChanged", no payload).
#include <optional>
#include <string>

#include "foundation/Singleton.h"
#include "progression/NicknameText.h"

class UserModel : public Singleton<UserModel> {
public:
    static constexpr const char* KEY_CURRENT_LEVEL = "UserModel_CurrentLevel";
    static constexpr const char* KEY_DIAMOND = "UserModelDiamond";
    static constexpr const char* KEY_CARD = "UserModelCard";
    static constexpr const char* KEY_NICKNAME = "UserModelNickname";
    static constexpr const char* KEY_SOCIAL_LOGIN_REWARDED = "UserModelIsSocialLoginRewarded";
    static constexpr const char* KEY_HAS_ENTERED_GAME = "UserModelHasEnteredGame";
    static constexpr const char* NICKNAME_PREFIX = "Player";
    // The highest level index read from the store: far past any campaign (the
    // level table repeats), and far from overflowing when one is added.
    static constexpr int MAX_CURRENT_LEVEL = 1000000;

    UserModel();

    // Not saved: set when the platform login succeeds.
    bool SocialLogined = false;

    bool IsSocialLoginRewarded() const { return m_SocialLoginRewarded; }
    bool HasEnteredGame() const { return m_HasEnteredGame; }
    int CurrentLevel() const { return m_currentLevel; }  // from 0
    int Diamond() const { return m_diamond; }
    int Card() const { return m_card; }
    const std::string& Nickname() const;

    // Written to the store every time, even when unchanged; no event.
    void SetIsSocialLoginRewarded(bool value);
    void SetHasEnteredGame(bool value);
    void SetCurrentLevel(int value);
    // A different value is stored and announced; an equal one does nothing.
    void SetDiamond(int value);
    void SetCard(int value);
    // A different value is stored (no event); a never-set nickname differs
    // from every value. Callers pass a NicknameText::Clean text.
    void SetNickname(const std::string& value);

    // False and no change when num <= 0 or the balance is short.
    bool TakeDiamonds(int num);
    // Ignored when num <= 0.
    void AddDiamonds(int num);
    bool TakeCards(int num);
    void AddCards(int num);
    // The currency bar's rewarded video: its diamonds (or its card), saved at once.
    void AddVideoReward(bool diamonds);

private:
    static std::string DefaultNickname();
    // The saved nickname; one that is not NicknameText::Valid is kept aside
    // and cleaned (if it was at most NicknameText::MAX_LENGTH long and has
    // something visible), else replaced by `drawn`.
    static std::string SavedNickname(const std::string& drawn);
    static int SaturatedSum(int a, int b);

    bool m_SocialLoginRewarded = false;
    bool m_HasEnteredGame = false;
    int m_currentLevel = 0;
    int m_diamond = 0;
    int m_card = 0;
    std::optional<std::string> m_nickname;  // empty until first set
};
