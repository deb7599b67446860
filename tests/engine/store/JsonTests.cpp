/*
 * Checks that records survive the trip to JSON text and back, and that bad input is refused with
 * the target left as it was. A record lists its members once in a Fields template, which serves
 * both Json::Write and Json::Read, so the order of the calls in it is the order of the keys in the
 * text. Expected texts are compared byte for byte, while the garage and every-type records have a
 * defaulted operator== that checks a whole document at once. The later tests go through JsonValue,
 * a view of a parsed document whose rows Json::Read also accepts, and through files in a temporary
 * folder.
 */
#include "engine/store/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "TempFolder.h"

namespace {

using engine::Json;
using engine::JsonResult;
using engine::JsonValue;

// The garage document's shape.
struct CarRecord {
    int SpeedLevel = 0;
    int HandlingLevel = 0;
    int ArmorLevel = 0;
    // True by default, so a car read from {} or null comes out locked; the test of missing fields
    // relies on it.
    bool Locked = true;

    // The members are passed as non-const references, so a reader can fill them through the same
    // list a writer walks.
    template <class V>
    void Fields(V& v) {
        v("SpeedLevel", SpeedLevel);
        v("HandlingLevel", HandlingLevel);
        v("ArmorLevel", ArmorLevel);
        v("Locked", Locked);
    }
    bool operator==(const CarRecord&) const = default;
};

struct GarageRecord {
    int DefaultCarIdx = 0;
    std::vector<CarRecord> cars;

    template <class V>
    void Fields(V& v) {
        v("DefaultCarIdx", DefaultCarIdx);
        // The element type has its own Fields, so the visitor descends into it; this nesting gives
        // error paths such as cars[1].Locked.
        v("cars", cars);
    }
    bool operator==(const GarageRecord&) const = default;
};

// The gap in the values matters: OVERTAKE must be written as 3, and a writer that used the
// position in the list would give 1.
enum class Kind { WATCH_AD = 1, OVERTAKE = 3 };

struct Inner {
    std::string name;
    std::vector<float> values;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("values", values);
    }
    bool operator==(const Inner&) const = default;
};

struct EveryType {
    bool flag = false;
    int number = 0;
    std::int64_t big = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    std::string text;
    Kind kind = Kind::WATCH_AD;
    Inner inner;
    // A vector<bool> hands out proxy objects instead of bool references, so its elements cannot be
    // read in place like those of the other vectors.
    std::vector<bool> flags;
    std::vector<std::string> words;
    std::vector<std::vector<int>> grid;
    std::vector<Inner> inners;

    template <class V>
    void Fields(V& v) {
        v("flag", flag);
        v("number", number);
        v("big", big);
        v("ratio", ratio);
        v("precise", precise);
        v("text", text);
        v("kind", kind);
        v("inner", inner);
        v("flags", flags);
        v("words", words);
        v("grid", grid);
        v("inners", inners);
    }
    bool operator==(const EveryType&) const = default;
};

GarageRecord TwoCarGarage() {
    GarageRecord garage;
    garage.DefaultCarIdx = 1;
    // The braces follow declaration order: the first car has SpeedLevel 3, HandlingLevel 0,
    // ArmorLevel 1 and is not locked.
    garage.cars = {{3, 0, 1, false}, {0, 0, 0, false}};
    return garage;
}

// Two adjacent literals that the compiler joins into one text. It must match TwoCarGarage field
// for field, since the pair is used for writing and for reading.
constexpr const char* TWO_CAR_GARAGE_TEXT =
    R"({"DefaultCarIdx":1,"cars":[{"SpeedLevel":3,"HandlingLevel":0,"ArmorLevel":1,"Locked":false},)"
    R"({"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":false}]})";

TEST(Json, WritesANestedRecordCompactlyInDeclarationOrder) {
    EXPECT_EQ(Json::Write(TwoCarGarage()), TWO_CAR_GARAGE_TEXT);
    EXPECT_EQ(Json::Write(GarageRecord{}), R"({"DefaultCarIdx":0,"cars":[]})");

    // A writer used again starts from nothing each time, a shorter document after a longer one included.
    engine::JsonWriter reused;
    EXPECT_EQ(Json::Write(TwoCarGarage(), reused), TWO_CAR_GARAGE_TEXT);
    EXPECT_EQ(Json::Write(GarageRecord{}, reused), R"({"DefaultCarIdx":0,"cars":[]})");
    EXPECT_EQ(Json::Write(TwoCarGarage(), reused), TWO_CAR_GARAGE_TEXT);

    GarageRecord read;
    ASSERT_TRUE(Json::Read(TWO_CAR_GARAGE_TEXT, read));
    EXPECT_EQ(read, TwoCarGarage());
}

TEST(Json, EveryFieldTypeRoundTripsAndEscapesStrings) {
    EveryType value;
    value.flag = true;
    // The lowest int is spelled as a subtraction because the literal 2147483648 does not fit an
    // int.
    value.number = -2147483647 - 1;
    // This is 2^53 + 1; a detour through a double would end in 992 instead of 993.
    value.big = 9007199254740993;  // not representable as a double
    // Widened to a double this would print as 0.10000000149011612, so the expected 0.1 shows that
    // the digits are chosen for a float.
    value.ratio = 0.1f;
    value.precise = 0.1;
    value.text = "quote\" backslash\\ newline\n tab\t bell\x07 é ✓";
    value.kind = Kind::OVERTAKE;
    value.inner = {"in", {1.5f, -2.0f}};
    value.flags = {true, false};
    value.words = {"", "a,b"};
    value.grid = {{1, 2}, {}, {3}};
    value.inners = {{"x", {}}, {"y", {0.3f}}};

    const std::string text = Json::Write(value);
    EXPECT_EQ(text,
              R"({"flag":true,"number":-2147483648,"big":9007199254740993,"ratio":0.1,"precise":0.1,)"
              R"("text":"quote\" backslash\\ newline\n tab\t bell\u0007 é ✓","kind":3,)"
              R"("inner":{"name":"in","values":[1.5,-2.0]},"flags":[true,false],"words":["","a,b"],)"
              R"("grid":[[1,2],[],[3]],"inners":[{"name":"x","values":[]},{"name":"y","values":[0.3]}]})");
    EveryType read;
    ASSERT_TRUE(Json::Read(text, read));
    EXPECT_EQ(read, value);

    // Invalid UTF-8 is replaced, so the text always parses again.
    const std::string replaced = Json::Write(std::string("bad \xff byte"));
    // EF BF BD is U+FFFD in UTF-8. One bad byte becomes three, so the text parses again but does
    // not give back the original string.
    EXPECT_EQ(replaced, "\"bad \xEF\xBF\xBD byte\"");
    std::string back;
    EXPECT_TRUE(Json::Read(replaced, back));
}

TEST(Json, ReadIgnoresUnknownFieldsAndKeepsMissingOrNullOnes) {
    GarageRecord garage;
    // Differs from the default 0, which tells a null that keeps the old value from one that resets
    // the field.
    garage.DefaultCarIdx = 4;
    const JsonResult result = Json::Read(
        R"({"version":2,"extra":{"deep":[1,{"x":null}]},"cars":[{"Locked":false,"Colour":"red"},{},null],"DefaultCarIdx":null})",
        garage);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(garage.DefaultCarIdx, 4);
    // The null element still takes its place in the array, as a default car.
    ASSERT_EQ(garage.cars.size(), 3u);
    EXPECT_EQ(garage.cars[0], (CarRecord{0, 0, 0, false}));
    EXPECT_EQ(garage.cars[1], CarRecord{});
    EXPECT_EQ(garage.cars[2], CarRecord{});
}

TEST(Json, AFieldOfTheWrongTypeFailsTheReadNamesItsPathAndChangesNothing) {
    struct Case {
        const char* text;
        // A part of the expected message, looked up with find, so the wording around it may
        // change.
        const char* errorMentions;
    };
    // 1.0 is refused although its value is whole: the way the number is written decides.
    // 3000000000 is above the int maximum of 2147483647, and 18446744073709551615 does not fit a
    // signed 64-bit integer either. In the Locked case the first car is good, so the reported path
    // has to carry index 1.
    const Case cases[] = {
        {R"({"DefaultCarIdx":"1"})", "'DefaultCarIdx': expected an integer, found a string"},
        {R"({"DefaultCarIdx":1.5})", "'DefaultCarIdx': expected an integer, found a number (1.5)"},
        {R"({"DefaultCarIdx":1.0})", "'DefaultCarIdx': expected an integer"},
        {R"({"DefaultCarIdx":3000000000})", "out of range"},
        {R"({"DefaultCarIdx":18446744073709551615})", "out of range"},
        {R"({"cars":[{},{"Locked":0}]})", "'cars[1].Locked': expected a bool, found a number"},
        {R"({"cars":{}})", "'cars': expected an array, found an object"},
        {R"({"cars":[7]})", "'cars[0]': expected an object"},
        {R"([{"DefaultCarIdx":1}])", "the document: expected an object, found an array"},
    };
    for (const Case& c : cases) {
        // Filled anew for each case, so a read that clears or half fills its target before failing
        // is noticed.
        GarageRecord garage = TwoCarGarage();
        const JsonResult result = Json::Read(c.text, garage);
        EXPECT_FALSE(result.ok) << c.text;
        EXPECT_NE(result.error.find(c.errorMentions), std::string::npos) << c.text << " -> " << result.error;
        EXPECT_EQ(garage, TwoCarGarage()) << c.text;
    }
    // The largest float is about 3.4e38, so 1e39 is a sound double that no float can hold.
    EveryType value;
    EXPECT_NE(Json::Read(R"({"ratio":1e39})", value).error.find("'ratio': 1e+39 is out of range for a float"),
              std::string::npos);
    EXPECT_FALSE(Json::Read(R"({"text":5})", value).ok);
}

TEST(Json, MalformedTextIsAnErrorWithLineAndColumn) {
    // The long runs of brackets stand for nesting deep enough to exhaust the stack of a recursive
    // parser. Even the balanced run, which is well-formed JSON, must come back as an error.
    const std::string cases[] = {"", "{", R"({"DefaultCarIdx":1,})", R"({"DefaultCarIdx":tru})", R"({"cars":[1,2)",
                                 R"({"DefaultCarIdx":1} trailing)", "\xff", R"({"DefaultCarIdx":1 /* note */})",
                                 std::string(100000, '['), std::string(100000, '[') + std::string(100000, ']')};
    for (const std::string& text : cases) {
        GarageRecord garage = TwoCarGarage();
        const JsonResult result = Json::Read(text, garage);
        EXPECT_FALSE(result.ok) << text;
        EXPECT_NE(result.error.find("line "), std::string::npos) << result.error;
        EXPECT_NE(result.error.find("column "), std::string::npos) << result.error;
        EXPECT_EQ(garage, TwoCarGarage());
    }
    GarageRecord garage;
    // Both counts start at one. Two spaces, the quoted name of 15 characters, the colon and a
    // space fill columns 1 to 19, which puts the question mark in column 20.
    EXPECT_NE(Json::Read("{\n  \"DefaultCarIdx\": ?\n}", garage).error.find("line 2, column 20"), std::string::npos);
}

// Compares bytes because == would accept 0.0f for -0.0f.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Json, FloatsWriteInTheirShortestFormAndReadBackBitForBit) {
    struct Case {
        float value;
        const char* text;
    };
    // Whole values keep a trailing .0. The exponent forms include the largest finite float,
    // 3.4028235e+38, and the smallest denormal, 1e-45.
    const Case cases[] = {
        {0.1f, "0.1"},          {0.3f, "0.3"},
        {1.0f, "1.0"},          {-0.0f, "-0.0"},
        {100000.0f, "100000.0"}, {16777216.0f, "16777216.0"},
        {1e20f, "1e+20"},       {1e-7f, "1e-07"},
        {3.4028235e38f, "3.4028235e+38"},
        {1e-45f, "1e-45"},
        {7.038531e-26f, "7.038531e-26"},  // its double rounds to the neighbouring float
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Json::Write(c.value), c.text);
        // Equal to none of the cases, so a read that leaves its target untouched fails.
        float read = 0.5f;
        ASSERT_TRUE(Json::Read(c.text, read));
        EXPECT_TRUE(SameBits(read, c.value)) << c.text << " read as " << read;
    }
    // A fixed seed makes a failure repeatable. Random bits, unlike random values from a range,
    // reach very small and very large exponents alike.
    std::mt19937 random(42);
    for (int i = 0; i < 100000; ++i) {
        const std::uint32_t bits = random();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        // Infinities and NaN have no JSON number; they are checked separately below.
        if (!std::isfinite(value)) continue;
        float read = 0.0f;
        ASSERT_TRUE(Json::Read(Json::Write(value), read));
        ASSERT_TRUE(SameBits(read, value)) << Json::Write(value);
    }
    EXPECT_EQ(Json::Write(0.1), "0.1");
    EXPECT_EQ(Json::Write(1.0 / 3.0), "0.3333333333333333");
    // No JSON form: written as null, which reads as absent.
    EXPECT_EQ(Json::Write(std::vector<float>{NAN, INFINITY}), "[null,null]");
    float kept = 2.0f;
    ASSERT_TRUE(Json::Read(Json::Write(NAN), kept));
    EXPECT_EQ(kept, 2.0f);
    // Integers are numbers for a float field.
    ASSERT_TRUE(Json::Read("3", kept));
    EXPECT_EQ(kept, 3.0f);
}

// A content table row declared with Fields and read from a parsed document.
struct LevelRow {
    int id = 0;
    int type = 0;
    std::vector<float> floatparams;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("type", type);
        v("floatparams", floatparams);
    }
};

TEST(JsonValue, ViewsAParsedTableAndFeedsRowsToRecords) {
    JsonValue table;
    ASSERT_TRUE(JsonValue::Parse(R"([{"id":1,"type":3,"name":"Bonus","floatparams":[1.5,2]},{"id":2,"big":5000000000}])", table));
    ASSERT_TRUE(table.IsArray());
    ASSERT_EQ(table.Size(), 2u);
    const JsonValue row = table[0];
    // Keys come in the order of the document, not sorted.
    EXPECT_EQ(row.Keys(), (std::vector<std::string>{"id", "type", "name", "floatparams"}));
    EXPECT_TRUE(row.Has("name"));
    EXPECT_EQ(row.Get("name").AsString(), "Bonus");
    // The element is written as the integer 2, which a float getter accepts; the reverse, 1.5
    // asked for as an int, gives the default.
    EXPECT_EQ(row.Get("floatparams")[1].AsFloat(), 2.0f);
    EXPECT_EQ(row.Get("floatparams")[0].AsInt(-1), -1);  // 1.5 is not an integer
    EXPECT_EQ(row.Get("name").AsInt(-1), -1);
    EXPECT_EQ(table[1].Get("big").AsInt(-1), -1);  // does not fit an int
    EXPECT_EQ(table[1].Get("big").AsInt64(), 5000000000);
    // An index past the end and a missing key both give a null view, so lookups can be chained
    // without a check at each step.
    EXPECT_TRUE(table[7].IsNull());
    EXPECT_TRUE(row.Get("missing").Get("deeper")[3].IsNull());
    EXPECT_EQ(row.Get("missing").AsString("fallback"), "fallback");
    // The 2 stays an integer here, whereas a float field with that value would be written as 2.0.
    EXPECT_EQ(row.Get("floatparams").Dump(), "[1.5,2]");

    LevelRow level;
    // A row is accepted in place of text; its name field has no counterpart in LevelRow and is
    // skipped.
    ASSERT_TRUE(Json::Read(row, level));
    EXPECT_EQ(level.id, 1);
    EXPECT_EQ(level.type, 3);
    EXPECT_EQ(level.floatparams, (std::vector<float>{1.5f, 2.0f}));

    // The view keeps the document alive after the table is gone.
    JsonValue survivor;
    {
        JsonValue temporary;
        ASSERT_TRUE(JsonValue::Parse(R"({"a":{"b":"c"}})", temporary));
        survivor = temporary.Get("a");
    }
    EXPECT_EQ(survivor.Get("b").AsString(), "c");
}

TEST(JsonValue, ReadFileNamesThePathOfAMissingOrMalformedFile) {
    store_test::TempFolder folder;
    const std::string good = folder / "levels.json";
    store_test::WriteBytes(good, R"([{"id":1,"type":1},{"id":2,"type":2,"floatparams":[0.5]}])");
    std::vector<LevelRow> rows;
    ASSERT_TRUE(Json::ReadFile(good, rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].floatparams, std::vector<float>{0.5f});

    JsonValue value;
    const std::string missing = folder / "missing.json";
    JsonResult result = Json::ReadFile(missing, value);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("'" + missing + "'"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("No such file"), std::string::npos) << result.error;

    const std::string broken = folder / "broken.json";
    // The colon after the second "id" is left out, on the third line of the file.
    store_test::WriteBytes(broken, "[\n  {\"id\": 1},\n  {\"id\" 2}\n]");
    result = Json::ReadFile(broken, value);
    EXPECT_FALSE(result.ok);
    // With a start position of 0, rfind matches at the beginning or not at all, so this is a
    // prefix test.
    EXPECT_EQ(result.error.rfind(broken + ": ", 0), 0u) << result.error;
    EXPECT_NE(result.error.find("line 3"), std::string::npos) << result.error;
    EXPECT_TRUE(value.IsNull());

    store_test::WriteBytes(good, R"([{"id":"one"}])");
    result = Json::ReadFile(good, rows);
    // The document itself is an array, so the path starts with the index.
    EXPECT_NE(result.error.find(good + ": field '[0].id'"), std::string::npos) << result.error;
}

}  // namespace
