#include "app/Singletons.h"

#include "foundation/Dispatcher.h"
#include "foundation/ResManager.h"
#include "foundation/SoundManager.h"
#include "progression/LevelStarsModel.h"
#include "progression/MissionModel.h"
#include "progression/SetModel.h"
#include "progression/TemplateManager.h"
#include "progression/UserModel.h"
#include "race/GameManager.h"
#include "services/PlatformServices.h"
#include "services/SDKMgr.h"
#include "ui/services/ServiceOverlay.h"

// In order, each step needing only the ones before it:
//   1. the content tables (TemplateManager, a surviving scene object): the
//      models and the game manager read their rows;
//   2. the plumbing (Dispatcher, ResManager), which needs nothing;
//   3. the saved state (SetModel, UserModel, MissionModel, LevelStarsModel): each loads itself
//      from the profile store and the tables. UserModel draws its default
//      nickname's digits from the random source, so it stays the first user
//      of that source and a seed gives the same race as before;
//   4. the surviving scene objects (GameManager, SoundManager); the sound
//      manager is handed the stored sound switches before it is created;
//   5. the platform services: the overlay (toast, waiting indicator, "noNet",
//      the simulated ads) and the service manager (SDKMgr) are created, the
//      manager gets the device the command line chose and its
//      configuration, and the overlay draws that device's screen; a simulated device
//      seeds its own stream from the game's seed and draws nothing from
//      the random source, so the race is the same whatever --ads says.
// CarsModel is left to its first use on purpose: loading it announces the
// initial car ("showCar") to whoever is listening then (the garage, or the
// race being built), so creating it here would move that event.
void Singletons::CreateAll(const ServiceOptions& services, const ServiceConfig& servicesConfig) {
    TemplateManager::Instance();

    Dispatcher::Instance();
    ResManager::Instance();

    SetModel::Instance();
    UserModel::Instance();
    MissionModel::Instance();
    LevelStarsModel::Instance();

    GameManager::Instance();
    SoundManager::SetSettings(&SetModel::Instance());
    SoundManager::Instance();

    ServiceOverlay* overlay = ServiceOverlay::Find();
    if (!overlay) overlay = ServiceOverlay::Create();
    if (SDKMgr* manager = PlatformServices::Start(services, servicesConfig)) overlay->Listen(manager->Device().Screen());
}
