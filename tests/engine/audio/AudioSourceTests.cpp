/*
 * Tests AudioSource and AudioListener as components of a running engine, where frames move the
 * sound on instead of direct calls to Advance. Sources play through the installed AudioDevice, so
 * the tests can ask the source itself, the device's channel count or, after installing a recording
 * device, the voices it started. Frame counts rest on half a second being 30 frames of RunFrames.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "AudioFixtures.h"

using namespace engine;
using namespace audio_test;

namespace {

struct AudioSourceTest : ::testing::Test {
    // For tests that swap in a recording device; they outlive that device,
    // which goes before the engine does.
    std::vector<RecordingBackend::Voice> voices;
    RecordingBackend::Listener ears;
    Engine engine;
    AudioModule* audio = engine.AddModule<AudioModule>(true);

    // This body runs before the members are destroyed, so the installed device goes while the
    // engine and the vectors its backend may point to still exist.
    ~AudioSourceTest() override { AudioDevice::Install(nullptr); }

    AudioSource* MakeSource(const char* name, float clipLength, bool loop = false) {
        // The component is enabled here, before it has a clip, so play-on-create has nothing to
        // start and the tests call Play themselves.
        AudioSource* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->SetClip(ClipOfLength(clipLength));
        source->SetLoop(loop);
        return source;
    }
};

}  // namespace

TEST_F(AudioSourceTest, OneShotAndLoopOnTheSilentBackend) {
    AudioSource* loop = MakeSource("Engine", 0.25f, true);
    AudioSource* effects = MakeSource("Effects", 2.0f);
    loop->Play();
    effects->PlayOneShot(ClipOfLength(0.5f, "impact"));
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_TRUE(effects->IsPlaying());
    EXPECT_EQ(effects->Clip()->Length(), 2.0f);  // a one-shot leaves the clip alone

    // The 0.5 s one-shot is still sounding after 29 frames and ends with the 30th.
    engine.RunFrames(29);
    EXPECT_TRUE(effects->IsPlaying());
    engine.RunFrames(1);
    EXPECT_FALSE(effects->IsPlaying());

    // About ten seconds, or 40 passes of the 0.25 s loop.
    engine.RunFrames(600);
    EXPECT_TRUE(loop->IsPlaying());
    loop->Stop();
    EXPECT_FALSE(loop->IsPlaying());
}

TEST_F(AudioSourceTest, SpatialSoundsFreezeWhileTheGameIsPaused) {
    AudioSource* car = MakeSource("Car", 0.5f);
    AudioSource* music = MakeSource("Music", 0.5f);
    car->SetSpatial(true);
    car->Play();
    music->Play();
    Time::SetTimeScale(0.0f);
    // A second of unscaled time outlasts the 0.5 s music, while the spatial car sound stands still
    // and afterwards needs its whole 30 frames.
    engine.RunFrames(60);
    EXPECT_TRUE(car->IsPlaying());
    EXPECT_FALSE(music->IsPlaying());
    Time::SetTimeScale(1.0f);
    engine.RunFrames(30);
    EXPECT_FALSE(car->IsPlaying());
}

// Play-on-create fires at enable: on a clone of a template and again each
// time the object comes back; a clone copies settings, never playback.
TEST_F(AudioSourceTest, PlayOnCreateFollowsEnableAndClonesCopySettings) {
    GameObject* tpl = GameObject::CreateTemplate("Siren");
    AudioSource* original = tpl->AddComponent<AudioSource>();
    original->SetClip(ClipOfLength(1.0f));
    original->SetLoop(true);
    original->SetVolume(0.4f);
    original->SetSpatial(true);
    original->Play();  // templates are out of the scene: no sound
    EXPECT_FALSE(original->IsPlaying());

    // The clone sounds without a call to Play, although its template is silent: play-on-create is
    // on unless it is turned off, and the clone is enabled as it enters the scene.
    GameObject* car = GameObject::Instantiate(*tpl);
    AudioSource* siren = car->GetComponent<AudioSource>();
    EXPECT_TRUE(siren->IsPlaying());
    EXPECT_TRUE(siren->Loop());
    EXPECT_FLOAT_EQ(siren->Volume(), 0.4f);
    EXPECT_TRUE(siren->Spatial());
    EXPECT_FALSE(original->IsPlaying());

    car->SetActive(false);
    EXPECT_FALSE(siren->IsPlaying());
    // This call is not kept for later either: the sound that returns with SetActive(true) comes
    // from play-on-create.
    siren->Play();  // inactive: ignored
    EXPECT_FALSE(siren->IsPlaying());
    car->SetActive(true);
    EXPECT_TRUE(siren->IsPlaying());

    // Changed on the template, so the clone made next takes the new setting with it.
    original->SetPlayOnCreate(false);
    EXPECT_FALSE(GameObject::Instantiate(*tpl)->GetComponent<AudioSource>()->IsPlaying());
}

TEST_F(AudioSourceTest, SpatialSourcesAndTheListenerFollowTheirObjects) {
    // Installed before any source is made, so the horn's channel belongs to the recording device.
    AudioDevice::Install(std::make_unique<AudioDevice>(std::make_unique<RecordingBackend>(&voices, &ears)));

    GameObject* camera = GameObject::Create("Camera");
    camera->AddComponent<AudioListener>();
    camera->GetTransform().SetPosition(Vec3(2, 3, -6));
    camera->GetTransform().SetEulerAngles(Vec3(0, 90, 0));  // looking along +x
    AudioSource* horn = MakeSource("Npc", 1.0f, true);
    horn->SetSpatial(true);
    horn->GetTransform().SetPosition(Vec3(-2, 0, 40));
    horn->Play();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].params.position, Vec3(-2, 0, 40));

    horn->GetTransform().SetPosition(Vec3(-2, 0, 35));
    // The moved transform reaches the voice when a frame runs, and so do the camera's position and
    // direction.
    engine.RunFrames(1);
    EXPECT_EQ(voices[0].params.position, Vec3(-2, 0, 35));
    EXPECT_EQ(ears.position, Vec3(2, 3, -6));
    EXPECT_NEAR(ears.forward.x, 1.0f, 1e-5f);
}

TEST_F(AudioSourceTest, DestroyingTheObjectEndsItsSoundsButNotSoundsAtAPoint) {
    AudioSource* car = MakeSource("Car", 1.0f, true);
    car->Play();
    car->PlayOneShot(ClipOfLength(1.0f));
    AudioSource::PlayClipAtPoint(ClipOfLength(0.5f), Vec3(0, 0, 5));
    // The car's loop, its one-shot and the sound at a point.
    EXPECT_EQ(AudioDevice::Get().ChannelCount(), 3u);
    GameObject::Destroy(&car->Object());
    // Destroy takes effect at the end of this frame and takes both of the car's channels along.
    // The sound at a point has no object to go with, so it runs out its 0.5 s.
    engine.RunFrames(1);
    EXPECT_EQ(AudioDevice::Get().ChannelCount(), 1u);
    engine.RunFrames(30);
    EXPECT_EQ(AudioDevice::Get().ChannelCount(), 0u);
}
