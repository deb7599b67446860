#pragma once
// What a won race pays, held by the game from the finish until the player
// collects it or leaves without it. The success panel shows it and calls its
// operations; nothing else pays a race into the profile.
//
// Taken at the finish: the race's diamonds raised to the floor of 10, the
// kind's cards (2 on a chase level) and, on a chase level, the diamonds
// doubled for escaping the police. A rewarded advertisement may then double
// diamonds and cards once more. Collect pays the diamonds and cards,
// advances the level and records the finished race for the missions (not on
// the teaching level).
//
// Stars: one per level objective the race met (progression/Objectives.h).
// Each star better than the level's best so far pays the level's star bonus
// once, with the race, and the best is saved in the same commit.
//
// Nothing the player was shown is lost: the result is saved as pending at
// the finish (and again when doubled), so a game closed or killed on the
// panel pays it at the next start as a plain Collect would; Collect and
// Forfeit clear it in the same store transaction as their other writes, so
// a result is paid once at most.
#include <optional>
#include <string>

#include <vector>

#include "progression/LevelTpl.h"
#include "progression/RaceSummary.h"
#include "race/RacePay.h"

class LevelKind;

class RaceResult {
public:
    static constexpr const char* KEY_PENDING = "RaceResultPending";
    static constexpr int MIN_DIAMONDS = 10;

    enum class Phase { Open, Collected, Forfeited };

    // The saved form of an open result.
    struct Saved {
        int level = -1;         // the player level raced (from 0); the level after it is next
        int levelId = 0;        // the level row, for the missions
        int levelType = 0;
        int diamonds = 0;       // what Collect pays
        int cards = 0;
        bool adDoubled = false;
        bool countsMissions = false;
        float health = 1.0f;    // the player car's health at the finish, 0 to 1
        int stars = 0;          // stars the race earned
        int starBonus = 0;      // diamonds for the stars won for the first time, paid with the race

        template <class V>
        void Fields(V& v) {
            v("level", level);
            v("levelId", levelId);
            v("levelType", levelType);
            v("diamonds", diamonds);
            v("cards", cards);
            v("adDoubled", adDoubled);
            v("countsMissions", countsMissions);
            v("health", health);
            v("stars", stars);
            v("starBonus", starBonus);
        }
    };

    // The result of a race of `row` (raced as player level `level`) won
    // with `raceDiamonds`, that did what `race` says and earned them as `pay`
    // says; saved as pending at once.
    static RaceResult Won(const LevelKind& kind, const LevelTplData& row, int level, int raceDiamonds,
                          const RaceSummary& race = {}, const RacePay& pay = {});

    // At a start: pays a result that a closed or killed game left pending,
    // as Collect would have. Returns what it paid, or nothing if none was
    // pending (an unreadable one is kept aside and dropped, with a warning).
    static std::optional<Saved> PayPending();

    // The diamonds the panel counts up to first: before the escape doubling.
    int RaceDiamonds() const { return m_raceDiamonds; }
    bool EscapeDoubled() const { return m_escapeDoubled; }
    int Diamonds() const { return m_saved.diamonds; }
    // What the race's own diamonds came from, and what the floor added to them.
    const RacePay& Pay() const { return m_pay; }
    // The diamonds the race started with, and what the floor added at the end.
    int StartDiamonds() const { return m_startDiamonds; }
    int FloorTopUp() const { return m_floorTopUp; }
    int Stars() const { return m_saved.stars; }
    // Which of the level's objectives were met, in the level's order.
    const std::vector<bool>& ObjectivesMet() const { return m_met; }
    // Stars better than the level's best before this race.
    int NewStars() const { return m_newStars; }
    int StarBonus() const { return m_saved.starBonus; }
    int Cards() const { return m_saved.cards; }
    Phase GetPhase() const { return m_phase; }
    bool IsOpen() const { return m_phase == Phase::Open; }
    // The advertisement's doubling is offered once, while the result is open.
    bool CanDouble() const { return IsOpen() && !m_saved.adDoubled; }

    // Diamonds and cards twice over, once; saved before it returns. False when not offered.
    bool Double();
    // Pays everything in one store transaction and clears the pending
    // result; false (and nothing paid) unless the result is open.
    bool Collect();
    // Leaves without paying: the pending result is cleared, the level stays.
    void Forfeit();

private:
    explicit RaceResult(const Saved& saved) : m_saved(saved) {}
    static void Pay(const Saved& saved);
    void SavePending() const;

    Saved m_saved;
    int m_raceDiamonds = 0;
    int m_floorTopUp = 0;
    int m_startDiamonds = 0;
    RacePay m_pay;
    std::vector<bool> m_met;
    int m_newStars = 0;
    bool m_escapeDoubled = false;
    Phase m_phase = Phase::Open;
};
