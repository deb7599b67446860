#pragma once
// Checks every content file beside the tables: tracks, car templates, OBJ
// models, sounds and fonts. Each file must read and build as the game reads
// and builds it, and stay within bounds on its size and counts, so that a
// file that would hang, exhaust memory or leave a race without its road or
// cars is reported before a race meets it. Faults are reported as
// "file <path under content/>: <what is wrong>".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "progression/ContentProblem.h"

class ContentFiles {
public:
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64u << 20;
    static constexpr std::size_t MAX_MODEL_PARTS = 4096;
    static constexpr std::size_t MAX_MODEL_VERTICES = 1000000;  // over all parts
    static constexpr float MAX_SOUND_SECONDS = 600.0f;

    // Checks the files under the content folder in use; appends one problem
    // per fault and returns a summary of what was checked ("4 tracks, ...").
    static std::string Check(std::vector<ContentProblem>& out);

private:
    static void CheckTracks(std::vector<ContentProblem>& out);
    static void CheckCarTemplates(std::vector<ContentProblem>& out);
    static void CheckModels(std::vector<ContentProblem>& out);
    static void CheckSounds(std::vector<ContentProblem>& out);
    static void CheckFonts(std::vector<ContentProblem>& out);
};
