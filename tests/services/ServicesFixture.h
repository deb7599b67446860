#pragma once
// A fresh engine, store and dispatcher per test, fresh managers with a
// recording device (or any other) installed, and the events file read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "foundation/Dispatcher.h"
#include "progression/UserModel.h"
#include "services/PlatformDevice.h"
#include "services/SDKMgr.h"

// Records what the bridge asks of the device; tests raise its events and
// answers by hand.
class RecordingDevice final : public PlatformDevice {
public:
    explicit RecordingDevice(ServiceMode mode = ServiceMode::Device) : m_mode(mode) {}
    ServiceMode Mode() const override { return m_mode; }
    void AddAdHandler(AdKind kind, AdEvent event, Handler handler) override {
        handlers[{kind, event}].push_back(std::move(handler));
        ++handlersAdded;
    }
    void AddInitialisedHandler(Handler handler) override { initialised.push_back(std::move(handler)); }
    void InitialiseAds(const std::string& key, const std::string&) override {
        ++adInits;
        sdkKey = key;
    }
    void LoadAd(AdKind kind, const std::string&) override { ++loads[kind]; }
    bool IsAdReady(AdKind kind, const std::string&) const override { return ready.count(kind) && ready.at(kind); }
    void ShowAd(AdKind kind, const std::string&) override { ++shows[kind]; }
    bool IsSocialInitialised() const override { return false; }
    void InitialiseSocial(std::function<void(bool)> done, Handler) override {
        if (done) done(true);
    }
    void SendAppActivated() override {}
    void SetLoginAnswers(Answer check, Answer login) override {
        checkAnswer = std::move(check);
        loginAnswer = std::move(login);
    }
    void CheckLog() override { ++checkLogs; }
    void Login(const std::string&) override { ++logins; }
    void ShowToast(const std::string& message) override { toasts.push_back(message); }
    void CloseGame() override {}

    void Raise(AdKind kind, AdEvent event) {
        for (auto& h : std::vector<Handler>(handlers[{kind, event}])) h();
    }

    ServiceMode m_mode;
    std::map<std::pair<AdKind, AdEvent>, std::vector<Handler>> handlers;
    std::vector<Handler> initialised;
    int handlersAdded = 0, adInits = 0, checkLogs = 0, logins = 0;
    std::map<AdKind, int> loads, shows;
    std::map<AdKind, bool> ready;
    std::vector<std::string> toasts;
    std::string sdkKey;
    Answer checkAnswer, loginAnswer;
};

struct ServicesTest : ::testing::Test {
    ServicesTest() {
        engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
        UserModel::DestroyInstance();
        Dispatcher::DestroyInstance();
    }
    ~ServicesTest() override {
        engine::EventLog::Close();
        std::filesystem::remove(eventsPath);
    }

    // A new manager with `device` installed, in place of any before it, and
    // started (a device runs its start-up: checkLog, then InitSkd after 1 s).
    SDKMgr& Manager(std::unique_ptr<PlatformDevice> device, const ServiceOptions& options = {},
                    const ServiceConfig& config = {}) {
        if (SDKMgr* old = SDKMgr::Instance()) {
            engine::GameObject::Destroy(&old->Object());
            engine.RunFrames(1);
        }
        SDKMgr* mgr = SDKMgr::Instance();
        mgr->Install(std::move(device), config, options);
        engine.RunFrames(1);
        return *mgr;
    }
    // The same with a new recording device of `mode`, which Recorded() then gives.
    SDKMgr& Manager(ServiceMode mode = ServiceMode::Device, const ServiceOptions& options = {},
                    const ServiceConfig& config = {}) {
        auto device = std::make_unique<RecordingDevice>(mode);
        recording = device.get();
        return Manager(std::move(device), options, config);
    }
    RecordingDevice& Recorded() { return *recording; }

    void RecordEvents() { ASSERT_TRUE(engine::EventLog::Open(eventsPath.string(), nullptr)); }
    // The event lines whose text contains `needle`; closes the events file.
    std::vector<std::string> Events(const std::string& needle) {
        engine::EventLog::Close();
        std::vector<std::string> lines;
        std::ifstream in(eventsPath);
        for (std::string line; std::getline(in, line);) {
            if (line.find(needle) != std::string::npos) lines.push_back(line);
        }
        return lines;
    }
    static bool RingContains(const std::string& text) {
        for (const auto& entry : engine::Log::Ring()) {
            if (entry.text.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::filesystem::path eventsPath =
        std::filesystem::temp_directory_path() /
        ("kestrova_services_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
    engine::Engine engine;
    RecordingDevice* recording = nullptr;  // owned by the manager's bridge
};
