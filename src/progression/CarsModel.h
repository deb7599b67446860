#pragma once
// The player's garage: one CarInfo per car row, the car shown in the garage
// (current; may be locked), the car raced (selected; always unlocked), the
// highest stat values over all rows, and the advertisement upgrade offer.
// The garage document is read from the store on first access and written
// back whole after every selection change, upgrade and unlock.
//
// Advertisement offer: at most one property, the same for every car, may be
// upgraded for free after a rewarded advertisement. An offer opens only for a
// player with at most 500 diamonds, from level index 2 on, and no sooner than
// 600 s of game clock after the last advertisement upgrade. The flags and the
// clock are not saved: after a relaunch no offer is open and no wait applies.
//
// The game clock is the engine's scaled time since start (it stands still
// while a race is paused); with no engine running it reads 0.
#include <memory>
#include <vector>

#include "foundation/Singleton.h"
#include "progression/CarInfo.h"
#include "progression/DBCars.h"

class CarsModel : public Singleton<CarsModel> {
public:
    static constexpr const char* KEY = "CarsModelJson";
    static constexpr int AD_OFFER_MAX_DIAMONDS = 500;
    static constexpr int AD_OFFER_MIN_LEVEL = 2;
    static constexpr float AD_OFFER_WAIT = 600.0f;  // seconds of game clock
    static constexpr float NEVER = -10000000.0f;

    CarsModel();

    const std::vector<std::unique_ptr<CarInfo>>& CarInfoList() const { return m_carInfoList; }
    CarInfo* CurrentCarInfo() const { return m_currentCarInfo; }
    // Null only while no unlocked car has been set (a garage without car rows).
    CarInfo* SelectedCarInfo() const { return m_selectedCarInfo; }
    float HighestSpeed() const { return m_highestSpeed; }
    float HighestHandling() const { return m_highestHandling; }
    float HighestArmor() const { return m_highestArmor; }
    const DBCars& Document() const { return m_db; }

    // `from`: 0 the model itself or an unlock, 1 the garage display, 2 the car
    // list; sent with "showCar". An unlocked car also becomes the selected one.
    void SetCurrentCar(CarInfo* info, int from);
    void SetSelectedCar(CarInfo* info);

    void LoadData();
    void Save();

    void TryChangeToAdUpgradeMode();
    // After an advertisement upgrade: closes the offer and restarts the wait.
    void ResetAdUpgradeTime();

private:
    static DBCars FreshDocument(std::size_t carCount);
    void CompleteDocument(std::size_t carCount);
    void RepairDocument(std::size_t carCount);
    int PositionOf(const CarInfo* info) const;
    static float GameClock();

    std::vector<std::unique_ptr<CarInfo>> m_carInfoList;
    CarInfo* m_currentCarInfo = nullptr;
    CarInfo* m_selectedCarInfo = nullptr;
    float m_highestSpeed = 0.0f;
    float m_highestHandling = 0.0f;
    float m_highestArmor = 0.0f;
    float m_lastUpgradeByAd = NEVER;
    DBCars m_db;
};
