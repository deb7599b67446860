/*
 * Keeps a car's upgrade state in two forms: live levels with the values derived from them, and the
 * record meant for saving. CopyFromDB fills the live side from the record, and SaveToDB copies it
 * back before asking CarsModel to save. Upgrades and the unlock take the same path: refuse if
 * there is nothing to buy, open a store transaction, take the diamonds, change the live state,
 * save. Torque and centre of mass are not stored but worked out on request from the current speed
 * and handling.
 */
#include "progression/CarInfo.h"

#include <algorithm>

#include "progression/CarsModel.h"
#include "progression/PerformanceParams.h"
#include "engine/store/KeyValueStore.h"
#include "progression/UserModel.h"

CarInfo::CarInfo(const CarTplData& tpl) : m_tpl(tpl) {}

int CarInfo::SubscribeUnlock(UnlockHandler handler) {
    // Tokens count up and are not reused, so unsubscribing twice with an old token removes nobody
    // else's handler.
    const int token = m_nextToken++;
    m_onUnlock.emplace_back(token, std::move(handler));
    return token;
}

void CarInfo::UnsubscribeUnlock(int token) {
    std::erase_if(m_onUnlock, [token](const auto& entry) { return entry.first == token; });
}

void CarInfo::CopyFromDB(const DBCarInfo& info) {
    m_dbCarInfo = info;
    m_speedLevel = info.SpeedLevel;
    // Values are recomputed from the levels rather than read from the record, so a changed car row
    // takes effect the next time the record is copied in.
    m_speed = CalcSpeedByLevel(m_speedLevel);
    m_handlingLevel = info.HandlingLevel;
    m_handling = CalcHandlingByLevel(m_handlingLevel);
    m_armorLevel = info.ArmorLevel;
    m_armor = CalcArmorByLevel(m_armorLevel);
    m_locked = info.Locked;
}

void CarInfo::SaveToDB() {
    m_dbCarInfo.SpeedLevel = m_speedLevel;
    m_dbCarInfo.HandlingLevel = m_handlingLevel;
    m_dbCarInfo.ArmorLevel = m_armorLevel;
    m_dbCarInfo.Locked = m_locked;
    CarsModel::Instance().Save();
}

float CarInfo::Lerp(float base, float top, int level) {
    // With base 40, top 60 and level 5 this gives 40 + 20 * 5 / 10 = 50.
    return base + ((top - base) * static_cast<float>(level)) / static_cast<float>(MAX_LEVEL);
}

float CarInfo::CalcSpeedByLevel(int level) const { return Lerp(m_tpl.Basespeed, m_tpl.Topspeed, level); }
float CarInfo::CalcHandlingByLevel(int level) const { return Lerp(m_tpl.Basehandling, m_tpl.Tophandling, level); }
float CarInfo::CalcArmorByLevel(int level) const { return Lerp(m_tpl.Basearmor, m_tpl.Toparmor, level); }

// A row whose base equals its top (which the content check rejects) gives the
// base value instead of dividing by zero.
float CarInfo::Remap(float value, float from0, float from1, float to0, float to1) {
    if (from1 == from0) return to0;
    // The result is not clamped: 50 in the range 40 to 60 maps to the middle of the target range,
    // and 70 would land beyond its end.
    return to0 + (value - from0) / (from1 - from0) * (to1 - to0);
}

float CarInfo::MaxMotorTorque() const {
    return Remap(m_speed, m_tpl.Basespeed, m_tpl.Topspeed, PerformanceParams::GetBaseMotorTorque(m_tpl),
                 PerformanceParams::GetTopMotorTorque(m_tpl));
}

float CarInfo::CenterOfMassY() const {
    return Remap(m_handling, m_tpl.Basehandling, m_tpl.Tophandling, PerformanceParams::GetBaseComY(m_tpl),
                 PerformanceParams::GetTopComY(m_tpl));
}

// The first three levels cost `firstPrice`; from level 3 on each costs 50 more.
// Levels past MAX_LEVEL (never reached by the rules) are priced as MAX_LEVEL, so no level overflows the sum.
int CarInfo::Price(int level, int firstPrice, int base) {
    // `level` is the level held before the purchase. For speed (400, 300), levels 0 to 2 pay 400,
    // level 3 pays 300 + 150 = 450 and level 9, the last that can be upgraded, pays 750.
    return level < 3 ? firstPrice : base + 50 * std::min(level, MAX_LEVEL);
}

int CarInfo::UpgradeSpeedCost() const { return Price(m_speedLevel, 400, 300); }
int CarInfo::UpgradeHandlingCost() const { return Price(m_handlingLevel, 500, 400); }
int CarInfo::UpgradeArmorCost() const { return Price(m_armorLevel, 600, 500); }

int CarInfo::UpgradeCostOfType(int type) const {
    if (type == static_cast<int>(CarPorpertyType::Speed)) return UpgradeSpeedCost();
    if (type == static_cast<int>(CarPorpertyType::Handling)) return UpgradeHandlingCost();
    return UpgradeArmorCost();
}

bool CarInfo::Upgrade(int& level, float& value, int cost, float (CarInfo::*calc)(int) const, bool ad) {
    // Tested before any payment, so a car at level 10 is never charged; level 9 still passes and
    // ends at 10.
    if (level > MAX_LEVEL - 1) return false;
    // The price and the garage are one commit: a game killed between them
    // never charges for an upgrade it did not save.
    engine::KeyValueStore::Transaction purchase(engine::KeyValueStore::Current());
    // With `ad` set the test stops early and TakeDiamonds is not called. Otherwise a short balance
    // returns here, before the level or value is touched.
    if (!ad && !UserModel::Instance().TakeDiamonds(cost)) return false;
    level += 1;
    // The level must go up first, since the new value is calculated from it. Both are references
    // to the caller's chosen fields, and `calc` selects the matching curve.
    value = (this->*calc)(level);
    SaveToDB();
    return true;
}

bool CarInfo::UpgradeSpeed(bool ad) {
    return Upgrade(m_speedLevel, m_speed, UpgradeSpeedCost(), &CarInfo::CalcSpeedByLevel, ad);
}

bool CarInfo::UpgradeHandling(bool ad) {
    return Upgrade(m_handlingLevel, m_handling, UpgradeHandlingCost(), &CarInfo::CalcHandlingByLevel, ad);
}

bool CarInfo::UpgradeArmor(bool ad) {
    return Upgrade(m_armorLevel, m_armor, UpgradeArmorCost(), &CarInfo::CalcArmorByLevel, ad);
}

bool CarInfo::UpgradeByType(int type) {
    if (type == static_cast<int>(CarPorpertyType::Speed)) return UpgradeSpeed(m_upgradeByAdFlags[0]);
    if (type == static_cast<int>(CarPorpertyType::Handling)) return UpgradeHandling(m_upgradeByAdFlags[1]);
    return UpgradeArmor(m_upgradeByAdFlags[2]);
}

bool CarInfo::UnlockCar() {
    if (!m_locked) return false;
    {
        // The inner block ends the transaction before the handlers run, so they see a finished
        // purchase and their own writes are not part of it.
        engine::KeyValueStore::Transaction purchase(engine::KeyValueStore::Current());
        if (!UserModel::Instance().TakeDiamonds(m_tpl.Unlockcost)) return false;
        m_locked = false;
        SaveToDB();
    }
    // A copy, so that a handler may unsubscribe while it runs.
    const auto handlers = m_onUnlock;
    for (const auto& entry : handlers) {
        // An empty std::function throws when called, hence the test. A handler removed by an
        // earlier one in this loop is still called, because the copy holds it.
        if (entry.second) entry.second();
    }
    return true;
}

void CarInfo::UpdateAdUpgradeFlags(bool speed, bool handling, bool armor) {
    // All three flags are replaced together, and an upgrade does not clear the flag it used; it
    // stays until the next call here.
    m_upgradeByAdFlags = {speed, handling, armor};
}
