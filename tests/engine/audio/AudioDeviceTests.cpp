/*
 * Drives an AudioDevice by hand, one frame at a time, and checks when channels stop, how many
 * exist and what reaches the backend. The tests on the silent backend take IsPlaying, PlaybackTime
 * and ChannelCount as their evidence; the recording fixture reads the voices its backend writes
 * down. Advance takes the scaled frame time first and the unscaled one second, so a test can pause
 * or slow the game while real time goes on. The last tests go through AudioDevice::Open, and those
 * that open a real OpenAL device do so in a child process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"
#include "AudioFixtures.h"

using namespace engine;
using namespace audio_test;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

struct SilentDevice : ::testing::Test {
    AudioDevice device{std::make_unique<SilentBackend>()};

    // Frames until the channel stops, at most `limit`.
    int FramesPlaying(AudioDevice::ChannelId id, float scaledFrame = FRAME, int limit = 1000) {
        int frames = 0;
        // The limit keeps a channel that does not stop from hanging the test: the caller then gets
        // 1000 back and its comparison fails.
        while (device.IsPlaying(id) && frames < limit) {
            device.Advance(scaledFrame, FRAME);
            ++frames;
        }
        return frames;
    }
};

struct RecordingDevice : ::testing::Test {
    // Declared before the device, so it is destroyed after it: the backend inside the device holds
    // a raw pointer to this vector.
    std::vector<RecordingBackend::Voice> voices;
    AudioDevice device{std::make_unique<RecordingBackend>(&voices)};
};

}  // namespace

// A one-shot sounds for its clip's length of game time, divided by its pitch.
TEST_F(SilentDevice, NonLoopingClipPlaysForItsLengthOverPitch) {
    struct Case {
        float length, pitch;
        int frames;
    };
    // At pitch 1, 0.5 s is 30 frames of 1/60 s; pitch 2 halves that to 15 and pitch 0.5 doubles it
    // to 60. The 0.01 s clip is shorter than a frame and still takes one Advance to end. Counts
    // are compared exactly, so rounding in the summed frame times must not cost an extra frame.
    for (const Case c : {Case{0.5f, 1.0f, 30}, Case{0.5f, 2.0f, 15}, Case{0.5f, 0.5f, 60}, Case{0.01f, 1.0f, 1}}) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " pitch " << c.pitch);
        const auto id = device.CreateChannel();
        device.SetClip(id, ClipOfLength(c.length));
        device.SetPitch(id, c.pitch);
        device.Play(id);
        EXPECT_EQ(FramesPlaying(id), c.frames);
        // A channel that ran out reads zero again, not the length of its clip.
        EXPECT_FLOAT_EQ(device.PlaybackTime(id), 0.0f);
    }
}

TEST_F(SilentDevice, LoopKeepsPlayingAndWrapsUntilStopped) {
    const auto id = device.CreateChannel();
    device.SetClip(id, ClipOfLength(0.25f));
    device.SetLoop(id, true);
    device.Play(id);
    for (int i = 0; i < 100; ++i) device.Advance(FRAME, FRAME);  // 1.667 s: 6 loops and 0.167 s
    EXPECT_TRUE(device.IsPlaying(id));
    EXPECT_NEAR(device.PlaybackTime(id), 100 * FRAME - 6 * 0.25f, 1e-4f);
    // Clearing the loop flag lets the current pass finish.
    device.SetLoop(id, false);
    // 0.25 - 0.167 leaves 0.083 s of the pass, which is 5 frames.
    EXPECT_EQ(FramesPlaying(id), 5);
    // The channel has ended by itself by now, so it is started again to give Stop something to
    // end.
    device.Play(id);
    device.Stop(id);
    EXPECT_FALSE(device.IsPlaying(id));
}

TEST_F(SilentDevice, PlayRestartsAndChangingTheClipStops) {
    const auto id = device.CreateChannel();
    device.Play(id);  // no clip: nothing
    EXPECT_FALSE(device.IsPlaying(id));
    device.SetClip(id, ClipOfLength(1.0f));
    device.Play(id);
    for (int i = 0; i < 30; ++i) device.Advance(FRAME, FRAME);
    // Half of the clip has played. Starting again goes back to the beginning, so 60 frames are
    // left and not 30.
    device.Play(id);
    EXPECT_FLOAT_EQ(device.PlaybackTime(id), 0.0f);
    EXPECT_EQ(FramesPlaying(id), 60);
    device.Play(id);
    // The new clip is as long as the old one: the change itself ends the sound, and the new clip
    // waits for its own Play.
    device.SetClip(id, ClipOfLength(1.0f));
    EXPECT_FALSE(device.IsPlaying(id));
}

// Spatial channels run on scaled time (frozen while paused); flat ones on
// unscaled time, so music goes on in the pause menu.
TEST_F(SilentDevice, TimeScaleZeroFreezesSpatialChannelsOnly) {
    const auto car = device.CreateChannel();
    const auto music = device.CreateChannel();
    for (auto id : {car, music}) device.SetClip(id, ClipOfLength(0.5f));
    device.SetSpatial(car, true);
    device.Play(car);
    device.Play(music);
    // One second of unscaled time passes, twice the clip's length, while scaled time stands still.
    for (int i = 0; i < 60; ++i) device.Advance(0.0f, FRAME);
    EXPECT_TRUE(device.IsPlaying(car));
    EXPECT_FLOAT_EQ(device.PlaybackTime(car), 0.0f);
    EXPECT_FALSE(device.IsPlaying(music));
    // The pause used up none of the car's sound, so the full 30 frames are still to come.
    EXPECT_EQ(FramesPlaying(car), 30);
}

TEST_F(SilentDevice, OneShotsCountAsPlayingAndStopWithTheirSource) {
    const auto id = device.CreateChannel();
    auto own = ClipOfLength(2.0f, "own");
    device.SetClip(id, own);
    device.PlayOneShot(id, ClipOfLength(0.5f, "shot"));
    device.PlayOneShot(id, ClipOfLength(0.25f, "shot"));
    EXPECT_TRUE(device.IsPlaying(id));
    // Each one-shot takes a channel beside the source's own: 1 + 2.
    EXPECT_EQ(device.ChannelCount(), 3u);
    EXPECT_EQ(FramesPlaying(id), 30);  // the longer one-shot; the clip itself never played
    // Channels made for one-shots go when they run out; the one from CreateChannel stays until it
    // is destroyed.
    EXPECT_EQ(device.ChannelCount(), 1u);

    device.PlayOneShot(id, ClipOfLength(0.5f));
    // The clip was not started here, so the one-shot alone made the channel count as playing, and
    // Stop has to reach it.
    device.Stop(id);
    EXPECT_FALSE(device.IsPlaying(id));
    EXPECT_EQ(device.ChannelCount(), 1u);

    device.PlayOneShot(id, ClipOfLength(0.5f));
    device.DestroyChannel(id);
    EXPECT_EQ(device.ChannelCount(), 0u);
    device.PlayOneShot(id, ClipOfLength(0.5f));  // stale id: ignored
    EXPECT_EQ(device.ChannelCount(), 0u);
}

TEST_F(SilentDevice, SoundAtAPointEndsByItself) {
    device.PlayAt(ClipOfLength(0.1f), Vec3(1, 2, 3), 0.5f);
    device.PlayAt(nullptr, Vec3(0.0f));
    // The null clip made no channel, so the count is 1 and not 2.
    EXPECT_EQ(device.ChannelCount(), 1u);
    // 0.1 s is 6 frames: after 5 of them (0.083 s) the sound is still there, and the sixth ends it
    // and removes its channel.
    for (int i = 0; i < 5; ++i) device.Advance(FRAME, FRAME);
    EXPECT_EQ(device.ChannelCount(), 1u);
    device.Advance(FRAME, FRAME);
    EXPECT_EQ(device.ChannelCount(), 0u);
}

TEST_F(RecordingDevice, BackendVoicesFollowTheChannelState) {
    const auto id = device.CreateChannel();
    device.SetClip(id, ClipOfLength(0.5f, "engine"));
    device.SetSpatial(id, true);
    device.SetVolume(id, 3.0f);  // clamped
    device.SetPitch(id, 0.8f);
    device.Play(id);
    // A fatal check, because the lines below index voices[0].
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, "engine");
    EXPECT_FLOAT_EQ(voices[0].params.gain, 1.0f);
    EXPECT_TRUE(voices[0].params.spatial);

    device.SetPosition(id, Vec3(4, 0, 9));
    // The position reaches the voice within the call, with no Advance in between.
    EXPECT_EQ(voices[0].params.position, Vec3(4, 0, 9));
    device.Advance(0.0f, FRAME);  // paused game
    EXPECT_TRUE(voices[0].paused);
    device.Advance(FRAME * 0.5f, FRAME);  // slow motion sounds slower
    EXPECT_FALSE(voices[0].paused);
    // The voice gets the channel's pitch times the time scale: 0.8 * 0.5.
    EXPECT_FLOAT_EQ(voices[0].params.pitch, 0.4f);

    device.PlayOneShot(id, ClipOfLength(0.05f, "hit"), 0.5f);
    ASSERT_EQ(voices.size(), 2u);
    // A one-shot's gain is its own volume times the channel's: 0.5 * 1.0 now, and 0.5 * 0.5 = 0.25
    // once the channel is turned down while the shot sounds.
    EXPECT_FLOAT_EQ(voices[1].params.gain, 0.5f);
    device.SetVolume(id, 0.5f);
    EXPECT_FLOAT_EQ(voices[1].params.gain, 0.25f);

    while (device.IsPlaying(id)) device.Advance(FRAME, FRAME);
    // Voices whose clips ran out are also ended by a StopVoice call.
    EXPECT_TRUE(voices[0].stopped);
    EXPECT_TRUE(voices[1].stopped);
}

TEST(AudioDeviceOpen, HeadlessIsSilentAndQuiet) {
    Log::ResetCounts();
    auto device = AudioDevice::Open(true);
    EXPECT_TRUE(device->IsSilent());
    EXPECT_EQ(Log::Count(LogLevel::Warning) + Log::Count(LogLevel::Error), 0u);
}

// OpenAL reads its configuration once per process, so each driver choice is
// tried in a fresh copy of the test program. Under qemu-user the program
// cannot start itself again; a forked copy is fresh enough there, since ctest
// runs this test alone and nothing opened OpenAL before it.
TEST(AudioDeviceOpen, SoundCardBackendOrSilentFallbackWithOneWarning) {
#ifdef KESTROVA_TESTS_EMULATED
    GTEST_FLAG_SET(death_test_style, "fast");
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#endif
    // The child's verdict travels in its exit code. The null driver needs no sound card, and 0.1 s
    // of the 0.2 s clip has passed when IsPlaying is asked. The device is reset by hand because
    // std::exit does not destroy local objects, so closing it is part of what must succeed.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "null", 1);
            auto device = AudioDevice::Open(false);
            const auto id = device->CreateChannel();
            device->SetClip(id, ClipOfLength(0.2f));
            device->SetSpatial(id, true);
            device->Play(id);
            device->PlayAt(ClipOfLength(0.1f), Vec3(0, 0, 10));
            device->Advance(0.1f, 0.1f);
            const bool ok = !device->IsSilent() && device->IsPlaying(id);
            device.reset();
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // With an unknown driver name Open must still return a device, a silent one, and log one
    // warning. The text is matched against what the child wrote to stderr.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no_such_driver", 1);
            Log::ResetCounts();
            auto device = AudioDevice::Open(false);
            const bool ok = device->IsSilent() && Log::Count(LogLevel::Warning) == 1;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "audio: no audio device could be opened");
}
