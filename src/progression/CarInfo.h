#pragma once
// One car of the garage: its row, its three upgrade levels (0 to 10) with the
// values they give, its lock, and the property that may be upgraded for free
// after an advertisement. Upgrades and the unlock are paid from the diamond
// balance and saved with the whole garage.
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "progression/CarPorpertyType.h"
#include "progression/CarTpl.h"
#include "progression/DBCars.h"

class CarInfo {
public:
    static constexpr int MAX_LEVEL = 10;

    using UnlockHandler = std::function<void()>;

    // Levels 0, values 0, unlocked, until CopyFromDB runs.
    explicit CarInfo(const CarTplData& tpl);
    CarInfo(const CarInfo&) = delete;
    CarInfo& operator=(const CarInfo&) = delete;

    // Raised after a successful unlock. Returns a token for UnsubscribeUnlock.
    int SubscribeUnlock(UnlockHandler handler);
    void UnsubscribeUnlock(int token);

    const CarTplData& Tpl() const { return m_tpl; }
    int SpeedLevel() const { return m_speedLevel; }
    int HandlingLevel() const { return m_handlingLevel; }
    int ArmorLevel() const { return m_armorLevel; }
    float Speed() const { return m_speed; }
    float Handling() const { return m_handling; }
    float Armor() const { return m_armor; }
    bool Locked() const { return m_locked; }
    const DBCarInfo& DbCarInfo() const { return m_dbCarInfo; }

    void CopyFromDB(const DBCarInfo& info);
    // Copies the levels and the lock into the record and saves the garage.
    void SaveToDB();

    // base + (top - base) * level / 10
    float CalcSpeedByLevel(int level) const;
    float CalcHandlingByLevel(int level) const;
    float CalcArmorByLevel(int level) const;

    // The motor torque and centre-of-mass height the player car takes, from
    // the row's tuning pairs at the current speed and handling.
    float MaxMotorTorque() const;
    float CenterOfMassY() const;

    // Price of the next level of each property.
    int UpgradeSpeedCost() const;
    int UpgradeHandlingCost() const;
    int UpgradeArmorCost() const;
    // 0 speed, 1 handling, any other value armour.
    int UpgradeCostOfType(int type) const;

    // One level up; unless `ad`, paid in diamonds. False at level 10 or when
    // the balance is short, with nothing changed.
    bool UpgradeSpeed(bool ad);
    bool UpgradeHandling(bool ad);
    bool UpgradeArmor(bool ad);
    // The property's advertisement flag decides whether the level is free.
    bool UpgradeByType(int type);

    // False if already unlocked or the balance is short.
    bool UnlockCar();
    int UnlockCarCost() const { return m_tpl.Unlockcost; }

    void UpdateAdUpgradeFlags(bool speed, bool handling, bool armor);
    const std::array<bool, 3>& UpgradeByAdFlags() const { return m_upgradeByAdFlags; }

private:
    static float Lerp(float base, float top, int level);
    static float Remap(float value, float from0, float from1, float to0, float to1);
    static int Price(int level, int firstPrice, int base);
    // Shared steps of the three upgrades.
    bool Upgrade(int& level, float& value, int cost, float (CarInfo::*calc)(int) const, bool ad);

    std::vector<std::pair<int, UnlockHandler>> m_onUnlock;  // OnUnlock subscribers with their tokens
    int m_nextToken = 1;
    CarTplData m_tpl;
    int m_speedLevel = 0;
    int m_handlingLevel = 0;
    int m_armorLevel = 0;
    float m_speed = 0.0f;
    float m_handling = 0.0f;
    float m_armor = 0.0f;
    bool m_locked = false;
    DBCarInfo m_dbCarInfo;
    std::array<bool, 3> m_upgradeByAdFlags{};  // indexed by CarPorpertyType; not saved
};
