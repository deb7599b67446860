#pragma once
// One of a level's three objectives, each worth a star when the race is won
// with it met. Kinds (`kind`, and what `target` means):
//   "overtakes"    at least `target` overtakes
//   "closePasses"  at least `target` close passes
//   "streak"       an overtake streak of at least `target`
//   "time"         the finish within `target` seconds of the start
//   "health"       at least `target` % of the car's health left at the finish
//   "gems"         at least `target` % of the level's gems collected
// A kind the game does not know is reported by the content check and never met.
#include <string>

struct LevelObjective {
    std::string kind;
    int target = 0;

    template <class V>
    void Fields(V& v) {
        v("kind", kind);
        v("target", target);
    }
};
