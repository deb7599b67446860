/*
 * Tests sound effects, music and the asset cache behind them. SoundManager gets its clips through
 * ResManager and its switches from the handed SetModel, so the fixture renews store, settings and
 * cache for each test. RunSeconds moves the clock on, which lets effects end and music advance.
 * Pool sizes, cache counts and the log show what happened inside.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "foundation/ResManager.h"
#include "foundation/SoundManager.h"
#include "progression/SetModel.h"

using engine::LogLevel;

namespace {

struct SoundManagerTest : ::testing::Test {
    // Order matters: the empty store comes first, so that the settings recreated after it read
    // nothing from earlier tests, and they are handed over before a test first asks for the
    // SoundManager.
    SoundManagerTest() {
        engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
        SetModel::DestroyInstance();
        ResManager::DestroyInstance();
        SoundManager::SetSettings(&SetModel::Instance());
        engine.AddModule<engine::AudioModule>(true);
    }
    // Runs before the engine member is destroyed and leaves no settings pointer behind for the
    // next test.
    ~SoundManagerTest() override { SoundManager::SetSettings(nullptr); }
    engine::Engine engine;
    std::size_t Errors() const { return engine::Log::Count(LogLevel::Error); }
};

}  // namespace

TEST_F(SoundManagerTest, OverlappingEffectsGrowThePoolAndIdleChannelsAreReused) {
    SoundManager* sm = SoundManager::Instance();
    // Started with no time between them, so no channel is idle and each effect needs its own.
    sm->PlayAudio("impact1");
    sm->PlayAudio("impact2");
    sm->PlayAudio("impact3");
    EXPECT_EQ(sm->PoolSize(), 3u);
    EXPECT_EQ(sm->Object().ChildCount(), 3u);
    EXPECT_EQ(sm->Object().Child(0)->Name(), "Sound_");
    engine.RunSeconds(5.0f);  // the impacts are short
    sm->PlayAudio("impact4");
    EXPECT_EQ(sm->PoolSize(), 3u);
    EXPECT_TRUE(sm->GetAudioSource() != nullptr);
}

TEST_F(SoundManagerTest, SoundOffPlaysNothingAndLogsNothing) {
    SoundManager* sm = SoundManager::Instance();
    sm->SetSound(false);
    // SoundMute is true while sound is on, despite its name; MusicMute works the same way.
    EXPECT_FALSE(SetModel::Instance().SoundMute()) << "stored at once";
    const auto errors = Errors();
    // Looking this clip up would log an error and fill a cache entry. Neither happens, so the
    // switch is tested before the load.
    sm->PlayAudio("no-such-clip");
    EXPECT_EQ(Errors(), errors);
    EXPECT_EQ(sm->PoolSize(), 0u);
    EXPECT_EQ(ResManager::Instance().CachedCount(), 0u);
}

TEST_F(SoundManagerTest, MissingClipsLogTheirPathFollowedByTheMarker) {
    SoundManager* sm = SoundManager::Instance();
    sm->PlayAudio("no-such-clip");
    ASSERT_FALSE(engine::Log::Ring().empty());
    EXPECT_EQ(engine::Log::Ring().back().text.substr(0, 18), "Audio/no-such-clip");
    EXPECT_EQ(engine::Log::Ring().back().text, std::string("Audio/no-such-clip") + SoundManager::MISSING_SUFFIX);
    sm->PlayBGM("no-such-track");
    // For music the message is the marker alone, without the path.
    EXPECT_EQ(engine::Log::Ring().back().text, SoundManager::MISSING_SUFFIX);
}

TEST_F(SoundManagerTest, MusicIsNotRestartedAndFollowsTheMusicSwitch) {
    SoundManager* sm = SoundManager::Instance();
    sm->PlayBGM("garage");
    engine.RunSeconds(1.0f);
    const float position = sm->MusicChannel()->PlaybackTime();
    EXPECT_GT(position, 0.5f);
    // A restart would put the playback position back to the beginning.
    sm->PlayBGM("garage");
    EXPECT_GE(sm->MusicChannel()->PlaybackTime(), position) << "the same track is not restarted";

    sm->SetMusic(false);
    EXPECT_EQ(sm->MusicChannel()->Clip(), nullptr);
    sm->PlayBGM();
    EXPECT_FALSE(sm->MusicChannel()->IsPlaying());
    sm->PlayBGM("gameplay");  // only recorded while music is off
    EXPECT_EQ(sm->MusicChannel()->Clip(), nullptr);
    // Switching music on starts the track recorded last, gameplay, not the garage track that
    // played before.
    sm->SetMusic(true);
    ASSERT_NE(sm->MusicChannel()->Clip(), nullptr);
    EXPECT_EQ(sm->MusicChannel()->Clip()->Name(), "gameplay");
    EXPECT_TRUE(sm->MusicChannel()->IsPlaying());
}

TEST_F(SoundManagerTest, SwitchesComeFromTheHandedSettingsAndGoBackToThem) {
    // Set on the model before the first Instance call, so the values read below must come from
    // there.
    SetModel::Instance().SetSoundMute(false);
    SetModel::Instance().SetMusicMute(false);
    SoundManager* sm = SoundManager::Instance();
    EXPECT_FALSE(sm->Sound());
    EXPECT_FALSE(sm->Music());
    sm->SetMusic(true);
    EXPECT_TRUE(SetModel::Instance().MusicMute());
    EXPECT_FALSE(SetModel::Instance().SoundMute());
}

TEST(ResManagerTest, CachesMissingAssetsAndTrimsOldestOnAHit) {
    ResManager::DestroyInstance();
    ResManager& rm = ResManager::Instance();
    // An empty name gives null and takes no cache entry, as the count of 62 below shows.
    EXPECT_EQ(rm.LoadResource<engine::AudioClip>(""), nullptr);
    const auto errors = engine::Log::Count(LogLevel::Error);
    EXPECT_EQ(rm.LoadResource<engine::AudioClip>("Audio/missing"), nullptr);
    EXPECT_EQ(rm.LoadResource<engine::AudioClip>("Audio/missing"), nullptr);
    EXPECT_EQ(engine::Log::Count(LogLevel::Error), errors + 1) << "a missing asset is looked up once";
    EXPECT_NE(rm.LoadResource<engine::AudioClip>("Audio/click"), nullptr);
    for (int i = 0; i < 60; ++i) (void)rm.LoadResource<engine::AudioClip>("Audio/none" + std::to_string(i));
    // The entries are missing, click and none0 to none59; failed lookups are cached too.
    EXPECT_EQ(rm.CachedCount(), 62u) << "adding does not trim";
    (void)rm.LoadResource<engine::AudioClip>("Audio/none59");
    // The hit on none59 trims 62 entries to 50: missing, click and none0 to none9 go, which leaves
    // none10 as the oldest.
    EXPECT_EQ(rm.CachedCount(), ResManager::CAPACITY);
    EXPECT_EQ(rm.CachedNames().front(), "Audio/none10");
}
