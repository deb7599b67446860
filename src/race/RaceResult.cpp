/*
 * Turns a won race into a payout that outlives the running game. Won fills a Saved record and
 * stores it under KEY_PENDING at once; Double changes the record and stores it again. Collect pays
 * the copy in memory, while PayPending reads the stored one back, and both end in the same static
 * Pay. Members outside Saved, such as the breakdown and the objectives met, are not stored, so a
 * payout at the next start goes without them.
 */
#include "race/RaceResult.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "progression/LevelKind.h"
#include "progression/LevelStarsModel.h"
#include "progression/Objectives.h"
#include "progression/MissionModel.h"
#include "progression/SavedDocument.h"
#include "progression/UserModel.h"

using engine::KeyValueStore;

namespace {

// Doubling saturates: a balance never wraps to a negative number.
int Twice(int value) { return value > INT_MAX / 2 ? INT_MAX : value * 2; }

}  // namespace

RaceResult RaceResult::Won(const LevelKind& kind, const LevelTplData& row, int level, int raceDiamonds,
                           const RaceSummary& race, const RacePay& pay) {
    Saved saved;
    saved.level = level;
    saved.levelId = row.ID;
    saved.levelType = row.Type;
    saved.cards = kind.endCards;
    saved.countsMissions = kind.countsMissions;
    saved.health = race.health;
    saved.stars = Objectives::Stars(row.Objectives, race);
    // Read before Pay records this race's stars, or none would count as new. Three stars against a
    // best of 2 give 1; one star gives 0, not -1.
    const int newStars = std::max(0, saved.stars - LevelStarsModel::Instance().Best(row.ID));
    saved.starBonus = newStars * std::max(row.Starbonus, 0);
    RaceResult result(saved);
    result.m_pay = pay;
    result.m_met = Objectives::Check(row.Objectives, race);
    result.m_newStars = newStars;
    result.m_floorTopUp = std::max(0, MIN_DIAMONDS - raceDiamonds);
    // Whatever the breakdown does not account for: 50 diamonds with 30 itemised leave 20.
    result.m_startDiamonds = std::max(0, raceDiamonds - (pay.overtakes + pay.streaks + pay.closePasses + pay.gems));
    // The floor comes before any doubling: 7 diamonds become 10, then 20 for an escape and 40
    // after the advertisement.
    result.m_raceDiamonds = std::max(raceDiamonds, MIN_DIAMONDS);
    result.m_escapeDoubled = kind.escapeDoubling;
    result.m_saved.diamonds = kind.escapeDoubling ? Twice(result.m_raceDiamonds) : result.m_raceDiamonds;
    result.SavePending();
    return result;
}

bool RaceResult::Double() {
    if (!CanDouble()) return false;
    // CanDouble reads this flag, and it is stored with the new amounts. The star bonus is not
    // doubled.
    m_saved.adDoubled = true;
    m_saved.diamonds = Twice(m_saved.diamonds);
    m_saved.cards = Twice(m_saved.cards);
    SavePending();
    return true;
}

bool RaceResult::Collect() {
    if (!IsOpen()) return false;
    // Set before paying, so a second call finds the result closed.
    m_phase = Phase::Collected;
    Pay(m_saved);
    return true;
}

void RaceResult::Forfeit() {
    if (!IsOpen()) return;
    m_phase = Phase::Forfeited;
    KeyValueStore::Current().DeleteKey(KEY_PENDING);
}

void RaceResult::SavePending() const { SavedDocument::Write(KEY_PENDING, m_saved); }

// The payout, the level, the missions and the end of the pending result are
// one commit: a game killed in the middle pays all of it at the next start,
// or finds it paid.
void RaceResult::Pay(const Saved& saved) {
    KeyValueStore::Transaction payout(KeyValueStore::Current());
    UserModel& user = UserModel::Instance();
    // Compared before adding, because signed overflow is undefined; this relies on starBonus not
    // being negative.
    user.AddDiamonds(saved.diamonds > INT_MAX - saved.starBonus ? INT_MAX : saved.diamonds + saved.starBonus);
    user.AddCards(saved.cards);
    user.SetCurrentLevel(saved.level + 1);
    if (saved.countsMissions) {
        // Only the row's ID and type were saved, so its other fields keep their defaults here. The
        // missions get the diamonds without the star bonus.
        LevelTplData row;
        row.ID = saved.levelId;
        row.Type = saved.levelType;
        MissionModel::Instance().FinishLevel(row, saved.health, saved.diamonds);
    }
    if (saved.stars > 0) LevelStarsModel::Instance().Record(saved.levelId, saved.stars);
    KeyValueStore::Current().DeleteKey(KEY_PENDING);
}

std::optional<RaceResult::Saved> RaceResult::PayPending() {
    Saved saved;
    const SavedDocument::State state = SavedDocument::Read(KEY_PENDING, saved);
    if (state == SavedDocument::State::Absent) return std::nullopt;
    // A level still at its default of -1 is refused here too.
    const bool usable = (state == SavedDocument::State::Loaded || state == SavedDocument::State::Repaired) &&
                        saved.level >= 0 && saved.diamonds >= 0 && saved.cards >= 0 && saved.starBonus >= 0 &&
                        saved.stars >= 0 && saved.stars <= Objectives::MAX_STARS;
    if (!usable) {
        if (state != SavedDocument::State::Corrupt) {
            engine::Log::Warning(engine::Str("saved \"", KEY_PENDING, "\" is out of range; kept under \"",
                                             StoredValue::KeepAside(KEY_PENDING), "\" and not paid"));
        }
        // Comes after KeepAside, which needs the stored value.
        KeyValueStore::Current().DeleteKey(KEY_PENDING);
        return std::nullopt;
    }
    engine::Log::Info(engine::Str("a race won on level ", saved.level + 1, " was left on its result panel: paid ",
                                  saved.diamonds, " diamonds and ", saved.cards, " cards"));
    Pay(saved);
    return saved;
}
