/*
 * Builds small sound files in a scratch folder, loads them through AudioClip::Load and checks the
 * signed 16-bit samples, channel count, rate and length that come out. Whatever the source format,
 * a clip's samples are interleaved, so a frame is one sample per channel. Broken input must give a
 * null clip and one logged error, which is why some tests reset the counters of Log: these are
 * shared by the whole process. The last two tests read real files, the game's own sounds and a
 * recorded tone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "AudioFixtures.h"

using namespace engine;
using namespace audio_test;

namespace {

// Copies the floats' bytes as they lie in memory, four per sample. WAV data is little-endian, so
// this gives a valid file on a little-endian machine.
std::string Float32(const std::vector<float>& samples) {
    std::string s(samples.size() * 4, '\0');
    std::memcpy(s.data(), samples.data(), s.size());
    return s;
}

// frames counts one sample per channel, so four stereo values are 2 frames. firstSamples is
// interleaved and may be just the beginning of the clip.
struct DecodeCase {
    const char* label;
    std::string bytes;
    int channels;
    int rate;
    std::size_t frames;
    std::vector<std::int16_t> firstSamples;
};

}  // namespace

// 8-bit samples are unsigned around 0x80, so 0xFF becomes 127 * 256 and 0x00 becomes -128 * 256.
// Wider integers keep their top 16 bits: 0x123400 gives 0x1234. Floats are scaled by 32767 and
// rounded, so 0.5 gives 16384, and 2.0 is held at 32767. A data size beyond the end of the file is
// cut to what is there, and three samples in stereo make one frame, the third being dropped.
TEST(AudioClipTest, DecodesEveryWavSampleFormatToSigned16) {
    const std::vector<DecodeCase> cases = {
        {"pcm16 stereo", WavBytes(1, 2, 22050, 16, Pcm16({100, -100, 32767, -32768})), 2, 22050, 2,
         {100, -100, 32767, -32768}},
        {"pcm8 unsigned", WavBytes(1, 1, 8000, 8, std::string("\x80\xFF\x00", 3)), 1, 8000, 3,
         {0, 127 * 256, -128 * 256}},
        {"pcm24 keeps the top bits", WavBytes(1, 1, 48000, 24, std::string("\x00\x34\x12\xFF\xFF\xFF", 6)), 1,
         48000, 2, {0x1234, -1}},
        {"pcm32", WavBytes(1, 1, 44100, 32, std::string("\x00\x00\x00\x40", 4)), 1, 44100, 1, {0x4000}},
        {"float32 clamps", WavBytes(3, 1, 44100, 32, Float32({0.5f, -1.0f, 2.0f})), 1, 44100, 3,
         {16384, -32767, 32767}},
        {"extensible pcm16", WavBytes(1, 1, 11025, 16, Pcm16({7, 8}), true), 1, 11025, 2, {7, 8}},
        {"data chunk longer than the file", WavBytes(1, 1, 1000, 16, Pcm16({1, 2, 3}), false, 1000), 1, 1000, 3,
         {1, 2, 3}},
        {"partial last frame dropped", WavBytes(1, 2, 1000, 16, Pcm16({1, 2, 3})), 2, 1000, 1, {1, 2}},
    };
    ScratchDir dir("clip_formats");
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case reuses one file name, so Load must read the file afresh: a clip remembered by
        // its path would fail the next case.
        auto clip = AudioClip::Load(dir.Write("case.wav", c.bytes));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->SampleRate(), c.rate);
        EXPECT_EQ(clip->FrameCount(), c.frames);
        // Stops the test here if the clip is too short, as the loop below would read past its end.
        ASSERT_GE(clip->Samples().size(), c.firstSamples.size());
        for (std::size_t i = 0; i < c.firstSamples.size(); ++i) EXPECT_EQ(clip->Samples()[i], c.firstSamples[i]);
    }
}

// Load finds beep.wav when asked for beep. Path then tells the file really used, while Name leaves
// the extension out. 250 mono frames at 1000 Hz last 0.25 s.
TEST(AudioClipTest, LengthNameAndExtensionlessPath) {
    ScratchDir dir("clip_name");
    dir.Write("beep.wav", WavBytes(1, 1, 1000, 16, Pcm16(std::vector<std::int16_t>(250, 5))));
    auto clip = AudioClip::Load(dir.Path("beep"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "beep");
    EXPECT_EQ(clip->Path(), dir.Path("beep.wav"));
    EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
}

TEST(AudioClipTest, BadFilesGiveNoClipAndOneErrorNamingThePath) {
    ScratchDir dir("clip_bad");
    // A folder exists and has the right extension, so checking only for those is not enough to
    // accept a path.
    std::filesystem::create_directories(dir.Path("folder.wav"));
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"missing", dir.Path("nothing_here.wav")},
        {"missing without extension", dir.Path("nothing_here")},
        {"a folder", dir.Path("folder.wav")},
        {"empty", dir.Write("empty.wav", "")},
        {"text", dir.Write("text.wav", "hello, this is not audio")},
        {"header only", dir.Write("short.wav", std::string("RIFF\x04\0\0\0WAVE", 12))},
        {"adpcm", dir.Write("adpcm.wav", WavBytes(2, 1, 8000, 4, "abcd"))},
        {"four channels", dir.Write("quad.wav", WavBytes(1, 4, 8000, 16, Pcm16({1, 2, 3, 4})))},
        {"no samples", dir.Write("silent.wav", WavBytes(1, 1, 8000, 16, ""))},
        {"zero rate", dir.Write("zerorate.wav", WavBytes(1, 1, 0, 16, Pcm16({1})))},
        {"broken ogg", dir.Write("broken.ogg", std::string("OggS") + std::string(200, 'x'))},
    };
    // The errors are expected, so they are kept off the console. The loop uses only EXPECT checks,
    // which carry on after a failure; an ASSERT would leave the test before the console is
    // switched on again for the tests after it.
    Log::SetConsole(false);
    for (const auto& [label, path] : cases) {
        SCOPED_TRACE(label);
        // Reset for each case, so that the count of 1 below belongs to this path alone.
        Log::ResetCounts();
        EXPECT_EQ(AudioClip::Load(path), nullptr);
        EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
        EXPECT_NE(Log::Ring().back().text.find(path), std::string::npos) << Log::Ring().back().text;
    }
    Log::SetConsole(true);
}

// Each case breaks one rule only. Five samples in five channels are a whole frame, for example, so
// it is the channel count that is refused there and not a leftover sample.
TEST(AudioClipTest, FromSamplesRejectsWhatCannotBePlayed) {
    EXPECT_TRUE(AudioClip::FromSamples("ok", {1, 2}, 2, 44100));
    EXPECT_FALSE(AudioClip::FromSamples("empty", {}, 1, 44100));
    EXPECT_FALSE(AudioClip::FromSamples("half frame", {1, 2, 3}, 2, 44100));
    EXPECT_FALSE(AudioClip::FromSamples("five channels", {1, 2, 3, 4, 5}, 5, 44100));
    EXPECT_FALSE(AudioClip::FromSamples("no rate", {1}, 1, 0));
}

// The shipped clips the game asks for by name all load.
TEST(AudioClipTest, ContentSoundsLoad) {
    const char* names[] = {"login", "garage", "gameplay", "chase", "enginestart", "engineloop", "runningidle",
                           "runninglow", "runninghigh", "brake", "whistle", "whoosh", "siren", "copstart1",
                           "copstart2", "copend", "gem", "overtake", "streak", "click", "tick", "win", "lose",
                           "impact1", "impact2", "impact3", "impact4", "impact5", "impact6", "impact7",
                           "impact8", "impact9"};
    // Earlier tests in the same process may have logged errors on purpose, and the check for zero
    // at the end must not see them.
    Log::ResetCounts();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto clip = AudioClip::Load(Resources::Path(std::string("sounds/") + name));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Name(), name);
        // Wide bounds that catch a clip cut to almost nothing or one far too long, yet leave room
        // to replace a sound.
        EXPECT_GT(clip->Length(), 0.02f);
        EXPECT_LT(clip->Length(), 12.0f);
    }
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

// data/tone.ogg: 0.5 s of 440 Hz at 22,050 Hz, the left channel twice as loud.
TEST(AudioClipTest, DecodesOggVorbisByContentWhateverTheExtension) {
    // Found from this source's own path, so the test can run from any working folder as long as
    // the source tree stays where it was built.
    const std::string fixture = std::filesystem::path(__FILE__).parent_path() / "data" / "tone.ogg";
    ScratchDir dir("clip_ogg");
    std::ifstream in(fixture, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The copy has the same Ogg bytes under a .wav name, so choosing the decoder by extension
    // would fail on it.
    for (const std::string& path : {fixture, dir.Write("renamed.wav", bytes)}) {
        SCOPED_TRACE(path);
        auto clip = AudioClip::Load(path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Channels(), 2);
        EXPECT_EQ(clip->SampleRate(), 22050);
        EXPECT_NEAR(clip->Length(), 0.5f, 0.01f);
        // Vorbis is lossy, so single samples can't be compared. The summed loudness of each
        // channel can: the ratio is near 2, and swapped channels would give about 0.5.
        double left = 0.0, right = 0.0;
        for (std::size_t i = 0; i + 1 < clip->Samples().size(); i += 2) {
            left += std::abs(clip->Samples()[i]);
            right += std::abs(clip->Samples()[i + 1]);
        }
        EXPECT_NEAR(left / right, 2.0, 0.1);
    }
}
