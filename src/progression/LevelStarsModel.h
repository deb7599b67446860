#pragma once
// The best stars won on each level, kept under "LevelStars" as
// {"best":[3,2,0,...]} (one entry per level row id, 0 to 3; rows never won
// hold 0). Read through the same repair path as the other saved documents:
// an unreadable document is kept aside and the stars start over, an entry
// out of range is kept aside with the document and read as 0 or 3.
#include <vector>

#include "foundation/Singleton.h"

struct DBLevelStars {
    std::vector<int> best;

    template <class V>
    void Fields(V& v) {
        v("best", best);
    }
};

class LevelStarsModel : public Singleton<LevelStarsModel> {
public:
    static constexpr const char* KEY = "LevelStars";

    LevelStarsModel();

    // The best stars of level row `levelId`; 0 for a level never won.
    int Best(int levelId) const;
    // Stars won on every level together.
    int Total() const;
    // A race of `levelId` won with `stars`: saved when better than the best,
    // and the stars won for the first time returned (0 when not better).
    int Record(int levelId, int stars);

private:
    void Load();
    void Save();

    DBLevelStars m_db;
};
