/*
 * Tests the garage: template rows and saved levels make up CarsModel, whose CarInfo objects sell
 * upgrades and unlocks for UserModel's diamonds and save the result to the store as JSON. The
 * model loads and repairs its saved text when Instance() creates it, so a test puts rows and saved
 * text in place before that call. To load again, it calls Relaunch or DestroyModels first. Results
 * are checked on the objects, on the balance and on the exact saved text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ProgressionFixture.h"
#include "engine/core/Time.h"
#include "foundation/EventName.h"
#include "progression/TemplateManager.h"

namespace progression_test {
namespace {

// Makes a template row whose armour grows with the id: 20 to 40 for car 1, 60 to 120 for car 3.
CarTplData Car(int id, float baseSpeed, float topSpeed, int unlockCost) {
    CarTplData row;
    row.ID = id;
    row.Name = "Car" + std::to_string(id);
    row.Basespeed = baseSpeed;
    row.Topspeed = topSpeed;
    row.Basehandling = 10.0f;
    row.Tophandling = 30.0f;
    row.Basearmor = 20.0f * static_cast<float>(id);
    row.Toparmor = 40.0f * static_cast<float>(id);
    row.Unlockcost = unlockCost;
    // Height of the centre of mass at levels 0 and 10, then motor torque at levels 0 and 10.
    row.Performanceparams = {0.5f, 0.3f, 1500.0f, 2500.0f};
    return row;
}

// Compared as text, so key order and spacing count. The first car starts unlocked, the others
// locked.
constexpr const char* FRESH_THREE_CARS =
    R"({"DefaultCarIdx":0,"cars":[{"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":false},)"
    R"({"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":true},)"
    R"({"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":true}]})";

class GarageTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // The rows must be set before CarsModel is created, as it makes one car per row. Car 2
        // costs 800 diamonds to unlock and car 3 costs 1500.
        TemplateManager::Instance().carTpls.dataArray = {Car(1, 100, 200, 0), Car(2, 50, 70, 800),
                                                         Car(3, 60, 80, 1500)};
    }
    // Creates the model if there is none. The reference belongs to the current model, so take it
    // again after Relaunch or DestroyModels.
    static CarInfo& CarAt(std::size_t i) { return *CarsModel::Instance().CarInfoList()[i]; }
    static std::string SavedGarage() { return Store().GetString(CarsModel::KEY); }
    static void GiveDiamonds(int n) { UserModel::Instance().SetDiamond(n); }
};

TEST_F(GarageTest, FirstLaunchWritesTheFreshGarageAndSelectsTheFirstCar) {
    // Recording starts before the model exists, because loading the garage itself announces the
    // first car.
    const std::vector<int>& shown = Record(EventName::SHOW_CAR);
    const CarsModel& garage = CarsModel::Instance();
    EXPECT_EQ(SavedGarage(), FRESH_THREE_CARS);
    EXPECT_EQ(garage.CurrentCarInfo(), &CarAt(0));
    EXPECT_EQ(garage.SelectedCarInfo(), &CarAt(0));
    EXPECT_EQ(shown, std::vector<int>{0});
    // The best speed is car 1's 200 and the best armour car 3's 40 x 3 = 120, so the maxima run
    // over all rows, locked cars included.
    EXPECT_FLOAT_EQ(garage.HighestSpeed(), 200.0f);
    EXPECT_FLOAT_EQ(garage.HighestArmor(), 120.0f);
    EXPECT_FALSE(CarAt(0).Locked());
    EXPECT_TRUE(CarAt(2).Locked());
}

TEST_F(GarageTest, UpgradePricesClimbFromLevelThreeAndStopAtLevelTen) {
    // A property to upgrade, its price at level 0 and the getter for its level, so that one loop
    // covers all three.
    struct Property {
        CarPorpertyType type;
        int firstPrice;
        int (CarInfo::*level)() const;
    };
    const Property properties[] = {{CarPorpertyType::Speed, 400, &CarInfo::SpeedLevel},
                                   {CarPorpertyType::Handling, 500, &CarInfo::HandlingLevel},
                                   {CarPorpertyType::Armor, 600, &CarInfo::ArmorLevel}};
    for (const Property& p : properties) {
        CarInfo& car = CarAt(0);
        const int type = static_cast<int>(p.type);
        for (int level = 0; level < CarInfo::MAX_LEVEL; ++level) {
            // Levels 0 to 2 cost the first price, then each level adds 50. For speed, level 3
            // costs 400 - 100 + 150 = 450 and level 9 costs 400 - 100 + 450 = 750.
            const int expected = level < 3 ? p.firstPrice : p.firstPrice - 100 + 50 * level;
            EXPECT_EQ(car.UpgradeCostOfType(type), expected) << "type " << type << " level " << level;
            // Refilled each round, so the balance afterwards shows the price of this one upgrade.
            GiveDiamonds(10000);
            ASSERT_TRUE(car.UpgradeByType(type));
            EXPECT_EQ(UserModel::Instance().Diamond(), 10000 - expected);
            EXPECT_EQ((car.*p.level)(), level + 1);
        }
        // With plenty of diamonds the refusal comes from the level; it must neither charge nor
        // save.
        GiveDiamonds(10000);
        const std::string saved = SavedGarage();
        EXPECT_FALSE(car.UpgradeByType(type)) << "level 10 is the highest";
        EXPECT_EQ(UserModel::Instance().Diamond(), 10000);
        EXPECT_EQ(SavedGarage(), saved);
    }
    const std::string upgraded =
        R"({"DefaultCarIdx":0,"cars":[{"SpeedLevel":10,"HandlingLevel":10,"ArmorLevel":10,"Locked":false},)";
    // rfind from position 0 can match only at the start, so this checks the beginning of the saved
    // text.
    EXPECT_EQ(SavedGarage().rfind(upgraded, 0), 0u) << SavedGarage();
    EXPECT_EQ(CarAt(0).UpgradeCostOfType(7), CarAt(0).UpgradeArmorCost()) << "any other type is armour";
}

TEST_F(GarageTest, LevelsGiveInterpolatedValuesTorqueAndCentreOfMass) {
    GiveDiamonds(5000);
    CarInfo& car = CarAt(0);  // speed 100..200, handling 10..30, torque 1500..2500, com 0.5..0.3
    // Passing false charges diamonds: the four upgrades take 3 x 400 + 500 = 1700 of the 5000.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(car.UpgradeSpeed(false));
    ASSERT_TRUE(car.UpgradeHandling(false));
    // Each level adds a tenth of the range: speed is 100 + 100 x 3 / 10 = 130. Torque follows the
    // speed level too: 1500 + 1000 x 3 / 10 = 1800.
    EXPECT_FLOAT_EQ(car.Speed(), 130.0f);
    EXPECT_FLOAT_EQ(car.MaxMotorTorque(), 1800.0f);
    // Handling level 1 gives 10 + 20 / 10 = 12 and lowers the centre of mass to 0.5 - 0.2 / 10 =
    // 0.48. Armour is still at level 0 and keeps its base value.
    EXPECT_FLOAT_EQ(car.Handling(), 12.0f);
    EXPECT_FLOAT_EQ(car.CenterOfMassY(), 0.48f);
    EXPECT_FLOAT_EQ(car.Armor(), 20.0f);
}

TEST_F(GarageTest, AnUpgradeOrUnlockTheBalanceCannotPayChangesNothing) {
    // One short of the 400 for a speed upgrade, and well below the 800 for car 2.
    GiveDiamonds(399);
    // Creating the model writes the fresh garage, which has to happen before the snapshot.
    CarsModel::Instance();
    const std::string saved = SavedGarage();
    EXPECT_FALSE(CarAt(0).UpgradeSpeed(false));
    EXPECT_FALSE(CarAt(1).UnlockCar());
    EXPECT_EQ(CarAt(0).SpeedLevel(), 0);
    EXPECT_TRUE(CarAt(1).Locked());
    EXPECT_EQ(UserModel::Instance().Diamond(), 399);
    EXPECT_EQ(SavedGarage(), saved);
}

TEST_F(GarageTest, UnlockPaysSavesAndRaisesOnUnlockButSelectsOnlyThroughSetCurrentCar) {
    CarsModel& garage = CarsModel::Instance();
    CarInfo& car = CarAt(1);
    int unlocked = 0;
    const int token = car.SubscribeUnlock([&] { ++unlocked; });
    // Takes the first listener out while the unlock is being raised; changing the listeners there
    // must be possible.
    car.SubscribeUnlock([&] { car.UnsubscribeUnlock(token); });
    GiveDiamonds(1000);

    EXPECT_FALSE(CarAt(0).UnlockCar()) << "already unlocked";
    ASSERT_TRUE(car.UnlockCar());
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(UserModel::Instance().Diamond(), 200);
    EXPECT_EQ(garage.SelectedCarInfo(), &CarAt(0));
    // Two unlocked records side by side: cars 1 and 2 are both saved as unlocked.
    EXPECT_NE(SavedGarage().find(R"({"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":false},{)"
                                 R"("SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":false})"),
              std::string::npos);
    EXPECT_FALSE(car.UnlockCar());

    // The second argument is the number SHOW_CAR carries, not the car's index: 0 is passed, yet
    // the saved selection becomes 1.
    garage.SetCurrentCar(&car, 0);
    EXPECT_EQ(garage.SelectedCarInfo(), &car);
    EXPECT_EQ(garage.Document().DefaultCarIdx, 1);
    Relaunch();
    // Asked for anew, since garage and car refer to the model from before the relaunch.
    EXPECT_EQ(CarsModel::Instance().SelectedCarInfo(), CarsModel::Instance().CarInfoList()[1].get());
    EXPECT_FALSE(CarsModel::Instance().CarInfoList()[1]->Locked());
}

// The price and the garage are one commit, so a game killed between the two
// writes cannot charge for a car or an upgrade it did not save.
TEST_F(GarageTest, AnUnlockOrAnUpgradeSavesThePriceAndTheGarageInOneCommit) {
    // Car 2 costs 800 and the first speed upgrade 400, which leaves 200 and 600 of the 1000
    // diamonds.
    const struct {
        const char* what;
        std::function<bool()> buy;
        int diamondsAfter;
    } purchases[] = {{"unlock", [] { return CarAt(1).UnlockCar(); }, 200},
                     {"upgrade", [] { return CarAt(0).UpgradeSpeed(false); }, 600}};
    for (const auto& p : purchases) {
        GiveDiamonds(1000);
        // The model is created before counting, so that writing the fresh garage is not taken for
        // part of the purchase.
        CarsModel::Instance();
        const long long commits = Store().Commits();
        const std::string before = SavedGarage();
        ASSERT_TRUE(p.buy()) << p.what;
        EXPECT_EQ(Store().Commits(), commits + 1) << p.what;
        EXPECT_EQ(Store().GetInt(UserModel::KEY_DIAMOND), p.diamondsAfter) << p.what;
        EXPECT_NE(SavedGarage(), before) << p.what;
    }
}

TEST_F(GarageTest, ShowingALockedCarKeepsTheSelectionAndStillAnnouncesIt) {
    CarsModel& garage = CarsModel::Instance();
    // Recorded after the garage was loaded, so the announcement made by loading is not in the
    // list.
    const std::vector<int>& shown = Record(EventName::SHOW_CAR);
    const std::string saved = SavedGarage();
    // Car index and number differ in both calls, so the list below proves that the passed number
    // is what gets announced.
    garage.SetCurrentCar(&CarAt(2), 1);
    garage.SetCurrentCar(&CarAt(1), 2);
    EXPECT_EQ(garage.CurrentCarInfo(), &CarAt(1));
    EXPECT_EQ(garage.SelectedCarInfo(), &CarAt(0));
    EXPECT_EQ(garage.Document().DefaultCarIdx, 0);
    EXPECT_EQ(SavedGarage(), saved);
    EXPECT_EQ(shown, (std::vector<int>{1, 2}));
}

TEST_F(GarageTest, AdvertisementOfferOpensForPoorPlayersFromLevelTwoAndWaitsTenMinutesAfterUse) {
    struct Case {
        int diamonds;
        int level;
        bool opens;
    };
    // An offer needs at most 500 diamonds and at least level 2: 500 opens it and 501 does not,
    // level 2 opens it and level 1 does not.
    const Case cases[] = {{400, 2, true}, {501, 2, false}, {400, 1, false}, {500, 5, true}};
    for (const Case& c : cases) {
        // The offer is decided when the garage is created, so balance and level are set on fresh
        // models before that.
        DestroyModels();
        UserModel::Instance().SetDiamond(c.diamonds);
        UserModel::Instance().SetCurrentLevel(c.level);
        int open = 0;
        for (const auto& car : CarsModel::Instance().CarInfoList()) {
            const auto& flags = car->UpgradeByAdFlags();
            // All three cars share the same flags, so a sum of 3 means exactly one open property.
            open += flags[0] + flags[1] + flags[2];
            EXPECT_EQ(flags, CarAt(0).UpgradeByAdFlags()) << "the same property for every car";
        }
        EXPECT_EQ(open, c.opens ? 3 : 0) << c.diamonds << " diamonds at level " << c.level;
    }

    // 500 diamonds at level 5: an offer is open. The advertisement upgrade is free.
    CarsModel& garage = CarsModel::Instance();
    CarInfo& car = CarAt(0);
    // A copy, because the flags change when the offer closes. The position of the true flag is the
    // type to upgrade.
    const auto flags = car.UpgradeByAdFlags();
    const int offered = static_cast<int>(std::find(flags.begin(), flags.end(), true) - flags.begin());
    ASSERT_TRUE(car.UpgradeByType(offered));
    EXPECT_EQ(UserModel::Instance().Diamond(), 500);
    // Closes the offer and starts the wait of 600 seconds.
    garage.ResetAdUpgradeTime();
    EXPECT_EQ(car.UpgradeByAdFlags(), (std::array<bool, 3>{}));

    const int paidType = (offered + 1) % 3;
    m_engine.RunSeconds(590.0f);
    ASSERT_TRUE(car.UpgradeByType(paidType));
    EXPECT_LT(UserModel::Instance().Diamond(), 500);
    // A balance of 300 is low enough for an offer, so it is the wait that holds it back.
    UserModel::Instance().SetDiamond(300);
    garage.TryChangeToAdUpgradeMode();
    EXPECT_EQ(car.UpgradeByAdFlags(), (std::array<bool, 3>{})) << "within 600 s of game clock";
    // 590 + 20 = 610 seconds, past the wait.
    m_engine.RunSeconds(20.0f);
    garage.TryChangeToAdUpgradeMode();
    const auto reopened = car.UpgradeByAdFlags();
    EXPECT_EQ(reopened[0] + reopened[1] + reopened[2], 1);
}

TEST_F(GarageTest, ASavedGarageIsCompletedForNewRowsAndABadSelectionFallsBackToTheFirstCar) {
    // One saved car for three rows, and a selection of 7 that points at no car.
    Store().SetString(
        CarsModel::KEY,
        R"({"DefaultCarIdx":7,"cars":[{"SpeedLevel":3,"HandlingLevel":1,"ArmorLevel":2,"Locked":false}]})");
    const CarsModel& garage = CarsModel::Instance();
    ASSERT_EQ(garage.CarInfoList().size(), 3u);
    EXPECT_EQ(CarAt(0).SpeedLevel(), 3);
    // Worked out again from the saved level: 100 + 100 x 3 / 10.
    EXPECT_FLOAT_EQ(CarAt(0).Speed(), 130.0f);
    EXPECT_TRUE(CarAt(1).Locked());
    EXPECT_TRUE(CarAt(2).Locked());
    EXPECT_EQ(garage.SelectedCarInfo(), &CarAt(0));
    // The completed garage is written back on load, with locked level 0 records for the two added
    // cars.
    EXPECT_EQ(SavedGarage(),
              R"({"DefaultCarIdx":0,"cars":[{"SpeedLevel":3,"HandlingLevel":1,"ArmorLevel":2,"Locked":false},)"
              R"({"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":true},)"
              R"({"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":true}]})");
}

TEST_F(GarageTest, RecordsBeyondTheCarRowsStayInTheDocumentUntouched) {
    // Four records for three rows: the last one has no car, and its levels 9, 8 and 7 have to come
    // through the next save.
    const std::string fourCars =
        R"({"DefaultCarIdx":1,"cars":[{"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":false},)"
        R"({"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":false},)"
        R"({"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":true},)"
        R"({"SpeedLevel":9,"HandlingLevel":8,"ArmorLevel":7,"Locked":false}]})";
    Store().SetString(CarsModel::KEY, fourCars);
    // Exactly the price of the one upgrade that causes the save.
    GiveDiamonds(400);
    ASSERT_EQ(CarsModel::Instance().SelectedCarInfo(), &CarAt(1));
    ASSERT_TRUE(CarAt(1).UpgradeSpeed(false));
    EXPECT_EQ(SavedGarage(),
              R"({"DefaultCarIdx":1,"cars":[{"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":false},)"
              R"({"SpeedLevel":1,"HandlingLevel":0,"ArmorLevel":0,"Locked":false},)"
              R"({"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":true},)"
              R"({"SpeedLevel":9,"HandlingLevel":8,"ArmorLevel":7,"Locked":false}]})");
}

TEST_F(GarageTest, AnUnreadableGarageIsKeptAsideAndAFreshOneWritten) {
    // The first name for a kept copy is taken, so the new copies go to the next numbers and this
    // entry stays as it is.
    Store().SetString("CarsModelJson.corrupt", "older damage");
    // One text that breaks off in the middle, and one that is valid JSON but an array instead of
    // an object.
    const std::string cases[] = {R"({"DefaultCarIdx":0,"cars":[{"Locked":)", R"(["not","a","garage"])"};
    for (const std::string& text : cases) {
        // Drops the models but not the store, where the copy from the round before must survive.
        DestroyModels();
        Store().SetString(CarsModel::KEY, text);
        const std::size_t before = Warnings();
        CarsModel::Instance();
        EXPECT_EQ(Warnings(), before + 1) << text;
        EXPECT_EQ(SavedGarage(), FRESH_THREE_CARS) << text;
    }
    EXPECT_EQ(Store().GetString("CarsModelJson.corrupt"), "older damage");
    EXPECT_EQ(Store().GetString("CarsModelJson.corrupt2"), cases[0]);
    EXPECT_EQ(Store().GetString("CarsModelJson.corrupt3"), cases[1]);
}

// A saved garage -> the garage written back after loading it: bad cells take
// their defaults, levels are limited to 0..10, the first car is unlocked and a
// locked selection falls back to it; the text as saved is kept aside.
TEST_F(GarageTest, DamagedCellsCostOnlyThemselvesAndTheGarageIsRepairedOnLoad) {
    // First case: a text, the fraction 2.5 and a number too large for an int become level 0, and a
    // text for Locked becomes locked. Second: -1 is raised to 0, while 11 and the largest int are
    // lowered to 10. Third: the selected car is locked, so the selection moves to the first, which
    // is unlocked. Fourth: absent cells take their defaults, and the second car stays unlocked as
    // saved.
    const struct {
        const char* saved;
        const char* loaded;
    } cases[] = {
        {R"({"DefaultCarIdx":1,"cars":[{"SpeedLevel":3,"HandlingLevel":"x","ArmorLevel":1,"Locked":false},)"
         R"({"SpeedLevel":2.5,"HandlingLevel":4,"ArmorLevel":0,"Locked":false},)"
         R"({"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":9999999999,"Locked":"no"}]})",
         R"({"DefaultCarIdx":1,"cars":[{"SpeedLevel":3,"HandlingLevel":0,"ArmorLevel":1,"Locked":false},)"
         R"({"SpeedLevel":0,"HandlingLevel":4,"ArmorLevel":0,"Locked":false},)"
         R"({"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":true}]})"},
        {R"({"DefaultCarIdx":0,"cars":[{"SpeedLevel":-1,"HandlingLevel":2147483647,"ArmorLevel":11,"Locked":false}]})",
         R"({"DefaultCarIdx":0,"cars":[{"SpeedLevel":0,"HandlingLevel":10,"ArmorLevel":10,"Locked":false},)"
         R"({"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":true},)"
         R"({"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":true}]})"},
        {R"({"DefaultCarIdx":2,"cars":[{"SpeedLevel":1,"HandlingLevel":0,"ArmorLevel":0,"Locked":true},)"
         R"({"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":true},)"
         R"({"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":true}]})",
         R"({"DefaultCarIdx":0,"cars":[{"SpeedLevel":1,"HandlingLevel":0,"ArmorLevel":0,"Locked":false},)"
         R"({"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":true},)"
         R"({"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":true}]})"},
        {R"({"DefaultCarIdx":0,"cars":[{"SpeedLevel":2},{"Locked":false}]})",
         R"({"DefaultCarIdx":0,"cars":[{"SpeedLevel":2,"HandlingLevel":0,"ArmorLevel":0,"Locked":false},)"
         R"({"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":false},)"
         R"({"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":true}]})"},
    };
    for (const auto& c : cases) {
        Relaunch();
        // Also removes copies kept in earlier rounds, so the checks after the loop see the last
        // case alone.
        Store().DeleteAll();
        Store().SetString(CarsModel::KEY, c.saved);
        const std::size_t before = Warnings();
        ASSERT_NE(CarsModel::Instance().SelectedCarInfo(), nullptr) << c.saved;
        EXPECT_FALSE(CarsModel::Instance().SelectedCarInfo()->Locked()) << c.saved;
        EXPECT_EQ(SavedGarage(), c.loaded) << c.saved;
        EXPECT_GT(Warnings(), before) << c.saved;
    }
    // The model still holds the last case, where cells are absent but none has a bad value.
    EXPECT_EQ(CarAt(0).SpeedLevel(), 2);
    EXPECT_EQ(Store().GetString("CarsModelJson.corrupt"), "") << "a readable document needs no copy";
    Relaunch();
    // The first case has bad values that the repair replaces, so this time the whole saved text is
    // kept.
    Store().SetString(CarsModel::KEY, cases[0].saved);
    CarsModel::Instance();
    EXPECT_EQ(Store().GetString("CarsModelJson.corrupt"), cases[0].saved);
}

TEST_F(GarageTest, AGarageStoredAsAnotherKindIsKeptAsideWithOneWarning) {
    // The key holds something other than text: an integer, a float, and a blob and a NULL put in
    // as raw literals.
    const std::function<void()> stores[] = {
        [] { Store().SetInt(CarsModel::KEY, 7); },
        [] { Store().SetFloat(CarsModel::KEY, 0.5f); },
        [] { StoreRaw(CarsModel::KEY, "x'7b7d'"); },
        [] { StoreRaw(CarsModel::KEY, "NULL"); },
    };
    int n = 0;
    for (const auto& store : stores) {
        Relaunch();
        store();
        const std::size_t before = Warnings();
        CarsModel::Instance();
        EXPECT_EQ(Warnings(), before + 1) << n;
        EXPECT_EQ(SavedGarage(), FRESH_THREE_CARS) << n;
        // Copies from earlier rounds stay in the store, so each round takes the next name:
        // corrupt, corrupt2, corrupt3, corrupt4.
        const std::string aside = n == 0 ? "CarsModelJson.corrupt" : "CarsModelJson.corrupt" + std::to_string(n + 1);
        EXPECT_NE(Store().KindOf(aside), engine::KeyValueStore::Kind::Absent) << n;
        ++n;
    }
    // A copy keeps its kind, so the integer and the float are read back as such.
    EXPECT_EQ(Store().GetInt("CarsModelJson.corrupt"), 7);
    EXPECT_FLOAT_EQ(Store().GetFloat("CarsModelJson.corrupt2"), 0.5f);
}

}  // namespace
}  // namespace progression_test
