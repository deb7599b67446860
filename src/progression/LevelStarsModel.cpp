/*
 * Keeps the best star count per level row in a vector indexed by row id and stores it as one
 * document. Load runs from the constructor and brings the list into range, which Best, Total and
 * Record then rely on. After that, stars change only through Record, which saves at once.
 */
#include "progression/LevelStarsModel.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Log.h"
#include "progression/Objectives.h"
#include "progression/SavedDocument.h"

namespace {
// A saved game never needs more entries than this; a longer list is damage.
constexpr std::size_t MAX_LEVELS = 10000;
}  // namespace

LevelStarsModel::LevelStarsModel() { Load(); }

void LevelStarsModel::Load() {
    const SavedDocument::State state = SavedDocument::Read(KEY, m_db);
    if (state == SavedDocument::State::Corrupt) m_db = {};
    const bool outOfRange = m_db.best.size() > MAX_LEVELS ||
                            std::any_of(m_db.best.begin(), m_db.best.end(),
                                        [](int s) { return s < 0 || s > Objectives::MAX_STARS; });
    if (!outOfRange) return;
    // KeepAside runs while the message is built, before Save overwrites the stored text; dropping
    // this call would lose the original list as well as the log line.
    engine::Log::Warning(engine::Str("saved \"", KEY, "\" holds stars out of range; kept under \"",
                                     StoredValue::KeepAside(KEY), "\" and read within 0 to ", Objectives::MAX_STARS));
    if (m_db.best.size() > MAX_LEVELS) m_db.best.resize(MAX_LEVELS);
    for (int& s : m_db.best) s = std::clamp(s, 0, Objectives::MAX_STARS);
    Save();
}

void LevelStarsModel::Save() { SavedDocument::Write(KEY, m_db); }

int LevelStarsModel::Best(int levelId) const {
    if (levelId < 0 || static_cast<std::size_t>(levelId) >= m_db.best.size()) return 0;
    return m_db.best[static_cast<std::size_t>(levelId)];
}

int LevelStarsModel::Total() const { return std::accumulate(m_db.best.begin(), m_db.best.end(), 0); }

int LevelStarsModel::Record(int levelId, int stars) {
    stars = std::clamp(stars, 0, Objectives::MAX_STARS);
    const int best = Best(levelId);
    if (levelId < 0 || static_cast<std::size_t>(levelId) >= MAX_LEVELS || stars <= best) return 0;
    // Rows passed over are filled with 0: a win on row 4 of a two-entry list gives five entries,
    // with 0 at 2 and 3.
    if (static_cast<std::size_t>(levelId) >= m_db.best.size()) m_db.best.resize(static_cast<std::size_t>(levelId) + 1, 0);
    m_db.best[static_cast<std::size_t>(levelId)] = stars;
    Save();
    return stars - best;
}
