// The content tables: any text read as each of the five tables gives rows
// and problems, never a crash, and the content check runs over the result.
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/core/Resources.h"
#include "progression/ContentCheck.h"
#include "progression/TemplateLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::World world;
    static const std::string root = engine::Resources::ContentRoot();
    static const TemplateTables shipped = [] {
        std::vector<ContentProblem> ignored;
        return TemplateLoader::Load(root, ignored);
    }();
    const std::string text = fuzz::Text(data, size);
    for (const char* table : {TemplateLoader::CARS, TemplateLoader::LEVELS, TemplateLoader::MISSIONS,
                              TemplateLoader::MISSION_CONFIGS, TemplateLoader::CAR_PREFABS}) {
        TemplateTables tables = shipped;
        std::vector<ContentProblem> problems;
        TemplateLoader::ReadText(table, text, tables, problems);
        for (const ContentProblem& p : ContentCheck::CheckRead(tables, root, {})) problems.push_back(p);
        for (const ContentProblem& p : problems) fuzz::Expect(!p.Format().empty(), "a problem has a text");
    }
    return 0;
}
