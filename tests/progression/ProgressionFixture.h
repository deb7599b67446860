#pragma once
// Shared set-up of the progression tests: a running engine, a fresh store in
// a temporary profile folder, fresh models and dispatcher, a fixed seed, and
// a recorder of dispatcher events.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <any>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/KeyValueStore.h"
#include "foundation/Dispatcher.h"
#include "progression/CarsModel.h"
#include "progression/LevelStarsModel.h"
#include "progression/MissionModel.h"
#include "progression/SetModel.h"
#include "progression/UserModel.h"

namespace progression_test {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrova-progression-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

inline void DestroyModels() {
    CarsModel::DestroyInstance();
    MissionModel::DestroyInstance();
    LevelStarsModel::DestroyInstance();
    UserModel::DestroyInstance();
    SetModel::DestroyInstance();
    Dispatcher::DestroyInstance();
}

class ProgressionTest : public ::testing::Test {
protected:
    static constexpr std::uint64_t SEED = 20240601;

    void SetUp() override {
        DestroyModels();
        engine::Random::Seed(SEED);
        OpenProfile();
        engine::Log::ResetCounts();
    }
    void TearDown() override {
        DestroyModels();
        engine::KeyValueStore::SetCurrent(nullptr);
    }

    // (Re)opens the store of the test's profile folder, as a new launch would.
    void OpenProfile() {
        std::string error;
        auto store = engine::KeyValueStore::Open(m_profile.Path(), &error);
        ASSERT_TRUE(store) << error;
        engine::KeyValueStore::SetCurrent(std::move(store));
    }
    // A relaunch: fresh models over the same profile.
    void Relaunch() {
        DestroyModels();
        OpenProfile();
    }

    static engine::KeyValueStore& Store() { return engine::KeyValueStore::Current(); }
    static std::size_t Warnings() { return engine::Log::Count(engine::LogLevel::Warning); }
    // Stores under `key` what the store's own writers never write (a BLOB, a
    // NULL), through SQLite directly, as another tool or damage would.
    static void StoreRaw(const std::string& key, const char* sqlValue) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Store().FilePath().c_str(), &db), SQLITE_OK);
        const std::string sql = "INSERT OR REPLACE INTO kv(key, type, value) VALUES('" + key + "', 3, " + sqlValue + ")";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // Records every notification of `name` as its Param value, or -1 without one.
    std::vector<int>& Record(const std::string& name) {
        auto& log = m_events[name];
        Dispatcher::Instance().AddObserver(m_observer, name, [&log](const std::any& payload) {
            const auto* p = std::any_cast<Dispatcher::Param>(&payload);
            log.push_back(p ? p->intValue : -1);
        });
        return log;
    }

    engine::Engine m_engine;
    TempFolder m_profile;
    engine::GameObject* m_observer = engine::GameObject::Create("Observer");
    std::map<std::string, std::vector<int>> m_events;
};

}  // namespace progression_test
