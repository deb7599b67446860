// Car templates from content: every shipped file builds; bad files are
// refused with one error naming the file and the field.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "vehicles/CarConfig.h"
#include "vehicles/CarDamage.h"
#include "vehicles/CarTrigger.h"
#include "vehicles/CarWorld.h"

using namespace vehicles_test;

// Builds car templates from the shipped content and from damaged copies of one shipped file. The
// good path loads them all and looks for the parts that the car code relies on; the bad path feeds
// edited text to the same loader and expects no template and a logged error that names the file
// and the field.
TEST(CarTemplates, EveryShippedTemplateBuildsWithItsParts) {
    CarWorld w;
    const auto templates = CarTemplateLoader::LoadAll();
    EXPECT_EQ(templates.size(), 18u);  // 14 car rows, truck, bus, van, police
    for (const auto& [name, t] : templates) {
        const auto* config = t->GetComponent<CarConfig>();
        ASSERT_NE(config, nullptr) << name;
        EXPECT_EQ(config->axleInfos.size(), 2u) << name;
        EXPECT_TRUE(config->COM && config->FrontWheelPos && config->PaintableBody) << name;
        EXPECT_TRUE(config->EngineSound && config->RunningSoundHigh) << name;
        EXPECT_NE(t->GetComponent<CarDamage>(), nullptr) << name;
        EXPECT_EQ(t->GetComponentsInChildren<CarTrigger>(true).size(), 4u) << name;
    }
    ASSERT_TRUE(templates.count("police"));
    EXPECT_TRUE(templates.at("police")->GetComponent<CarConfig>()->SpecialSound);
}

// Each case breaks one thing in a copy of car02.json, so the field named in the error can only
// come from that edit.
TEST(CarTemplates, BadFilesAreReportedWithFileAndFieldAndGiveNothing) {
    CarWorld w;
    const std::string good = *engine::Resources::ReadText("cars/car02.json");
    // Replaces the first match only, which is why the wheel errors name axles[0]. The text must
    // occur in the file: otherwise find gives npos and replace throws.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string text;
        std::string field;
    };
    const Case cases[] = {
        {"{\"model\": ", "line"},
        {replaced("\"mass\": 1350", "\"mass\": 0"), "mass"},
        {replaced("\"mass\": 1350", "\"mass\": \"heavy\""), "mass"},
        {replaced("\"radius\": 0.33", "\"radius\": -1"), "axles[0].wheel.radius"},
        {replaced("\"left\": \"Wheel_FL\"", "\"left\": \"Wheel_XX\""), "axles[0].left"},
        {replaced("\"car_sedan\"", "\"car_nothing\""), "model"},
        {replaced("\"Triggers\",", "\"Nope\","), "children[0]"},
    };
    for (const Case& c : cases) {
        // Clears the errors of the case before, which would otherwise satisfy the count below.
        engine::Log::ResetCounts();
        EXPECT_EQ(CarTemplateLoader::FromText(c.text, "cars/bad.json"), nullptr) << c.field;
        EXPECT_GE(engine::Log::Count(engine::LogLevel::Error), 1u) << c.field;
        // Reads the newest log entry, so the loader's error must be the last thing it logs.
        const std::string& last = engine::Log::Ring().back().text;
        EXPECT_NE(last.find("cars/bad.json"), std::string::npos) << last;
        EXPECT_NE(last.find(c.field), std::string::npos) << last;
    }
}
