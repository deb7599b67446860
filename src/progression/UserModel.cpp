/*
 * Loads the saved profile once in the constructor and afterwards keeps the members and the
 * key-value store in step through the setters. TakeDiamonds, AddDiamonds and their card twins
 * decide whether a change is allowed, then hand the new balance to SetDiamond or SetCard, where
 * the write and the event happen. Loading fills the balances directly, so it announces nothing
 * from here, while the nickname passes through SetNickname to be stored.
 */
#include "progression/UserModel.h"

#include <climits>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Utf8.h"
#include "foundation/Dispatcher.h"
#include "foundation/EventName.h"
#include "foundation/GameConsts.h"
#include "progression/StoredBool.h"
#include "progression/StoredValue.h"

using engine::KeyValueStore;

UserModel::UserModel() {
    m_SocialLoginRewarded = StoredBool::Get(KEY_SOCIAL_LOGIN_REWARDED, false);
    m_HasEnteredGame = StoredBool::Get(KEY_HAS_ENTERED_GAME, false);
    // Balances and the level are never negative under the rules.
    m_diamond = StoredValue::GetInt(KEY_DIAMOND, 0, 0, INT_MAX);
    m_card = StoredValue::GetInt(KEY_CARD, GameConsts::DEFAULT_CARD, 0, INT_MAX);
    m_currentLevel = StoredValue::GetInt(KEY_CURRENT_LEVEL, 0, 0, MAX_CURRENT_LEVEL);
    // The digits are drawn at every launch; the setter keeps a stored nickname
    // and stores the drawn one only on a first launch.
    SetNickname(SavedNickname(DefaultNickname()));
}

std::string UserModel::SavedNickname(const std::string& drawn) {
    const std::string saved = StoredValue::GetString(KEY_NICKNAME, drawn);
    if (NicknameText::Valid(saved)) return saved;
    const std::size_t length = engine::utf8::CountCodepoints(saved);
    // A text that is too long is not cut down: it counts as having no clean form, so the drawn
    // name replaces it.
    const std::string clean = length <= NicknameText::MAX_LENGTH ? NicknameText::Clean(saved) : std::string();
    const std::string use = clean.empty() ? drawn : clean;
    // The order of the tests matters: empty and overlong texts also leave `clean` empty, so they
    // must be named before "blank" is considered.
    const std::string problem = saved.empty()                       ? std::string("empty")
                                : length > NicknameText::MAX_LENGTH ? engine::Str(length, " characters long")
                                : clean.empty()                     ? std::string("blank")
                                                                    : std::string("padded or holds control characters");
    StoredValue::Repair(KEY_NICKNAME, problem, engine::Str("\"", use, "\""));
    return use;  // stored by SetNickname
}

const std::string& UserModel::Nickname() const {
    static const std::string NONE;
    return m_nickname ? *m_nickname : NONE;
}

void UserModel::SetIsSocialLoginRewarded(bool value) {
    m_SocialLoginRewarded = value;
    StoredBool::Set(KEY_SOCIAL_LOGIN_REWARDED, value);
}

void UserModel::SetHasEnteredGame(bool value) {
    m_HasEnteredGame = value;
    StoredBool::Set(KEY_HAS_ENTERED_GAME, value);
}

void UserModel::SetCurrentLevel(int value) {
    m_currentLevel = value;
    KeyValueStore::Current().SetInt(KEY_CURRENT_LEVEL, value);
}

void UserModel::SetDiamond(int value) {
    if (value == m_diamond) return;
    // The member changes before Notify, so an observer that reads Diamond() gets the new balance.
    m_diamond = value;
    KeyValueStore::Current().SetInt(KEY_DIAMOND, value);
    Dispatcher::Instance().Notify(EventName::DIAMOND_CHANGED);
}

void UserModel::SetCard(int value) {
    if (value == m_card) return;
    m_card = value;
    KeyValueStore::Current().SetInt(KEY_CARD, value);
    Dispatcher::Instance().Notify(EventName::CARD_CHANGED);
}

void UserModel::SetNickname(const std::string& value) {
    // The optional is tested before it is read. It is still unset during the constructor's call,
    // so that call always writes.
    if (m_nickname && *m_nickname == value) return;
    m_nickname = value;
    KeyValueStore::Current().SetString(KEY_NICKNAME, value);
}

bool UserModel::TakeDiamonds(int num) {
    // Without the first test a negative num would pass the second and raise the balance. With 30
    // diamonds, taking 50 fails and taking 30 leaves 0.
    if (num <= 0 || m_diamond < num) return false;
    SetDiamond(m_diamond - num);
    return true;
}

void UserModel::AddDiamonds(int num) {
    if (num > 0) SetDiamond(SaturatedSum(m_diamond, num));
}

void UserModel::AddVideoReward(bool diamonds) {
    if (diamonds) {
        AddDiamonds(GameConsts::GEM_AD_REWARD);
    } else {
        AddCards(GameConsts::CARD_AD_REWARD);
    }
}

bool UserModel::TakeCards(int num) {
    if (num <= 0 || m_card < num) return false;
    SetCard(m_card - num);
    return true;
}

void UserModel::AddCards(int num) {
    if (num > 0) SetCard(SaturatedSum(m_card, num));
}

std::string UserModel::DefaultNickname() {
    std::string name = NICKNAME_PREFIX;
    // Relies on Range leaving out its upper bound, since '0' + 10 is a colon. Leading zeros are
    // kept, as in Player0042.
    for (int i = 0; i < 4; ++i) name += static_cast<char>('0' + engine::Random::Range(0, 10));
    return name;
}

// A balance stops at the largest int instead of wrapping to a negative one.
int UserModel::SaturatedSum(int a, int b) {
    // The sum is formed in 64 bits, where two ints cannot overflow: 2147483640 + 10 becomes
    // INT_MAX. Only the top is tested because both callers add a positive num.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}
