/*
 * Covers the nickname and settings windows and the music that each listed scene asks for.
 * WindowsTest opens the garage and clears the missions window in its set-up, so its tests begin by
 * showing the window they need and stepping a few frames. They then compare the controls with the
 * settings model and the stored text. The music test uses the plain fixture because it loads its
 * scenes itself.
 */
#include "engine/render/AutoQuality.h"
#include "engine/render/RenderSettings.h"
#include "MenuFixture.h"

#include "engine/render/Window.h"
#include "engine/ui/UIToggle.h"
#include "ui/menus/MainSceneUI.h"
#include "ui/menus/NicknamePanel.h"
#include "ui/menus/SettingPanel.h"

using namespace menus_test;

namespace {

struct WindowsTest : MenuTest {
    void SetUp() override {
        MenuTest::SetUp();
        OpenGarage();
        Click("closeBtn");  // the missions window, open while the advertisement mission is
    }
    MainSceneUI* Screen() { return Find<MainSceneUI>("GarageCanvas"); }
    // Calls the switch's click handler directly with an empty event, so no pointer position is
    // involved.
    static void Toggle(const std::string& name) { Find<engine::UIToggle>(name)->OnClicked({}); }
    engine::UITextInput* Input() { return Find<engine::UITextInput>("nicknameTxt"); }
    void PressOk() { Find<NicknamePanel>("NicknamePanel")->OkBtn->Click(); }
};

}  // namespace

TEST_F(WindowsTest, NicknameIsStoredTrimmedAndABlankOneIsRefused) {
    Screen()->ShowNicknamePanel();
    Run(0.05f);
    EXPECT_EQ(Input()->Text(), UserModel::Instance().Nickname());
    // Blanks on both sides, to show that the model and the store both receive the trimmed name.
    Input()->SetText("  Ace ");
    PressOk();
    EXPECT_EQ(UserModel::Instance().Nickname(), "Ace");
    EXPECT_EQ(engine::KeyValueStore::Current().GetString(UserModel::KEY_NICKNAME), "Ace");
    EXPECT_FALSE(Shown("NicknamePanel"));
    // Nothing, spaces only and a tab with a space: each must leave the window open and the earlier
    // name "Ace" untouched.
    for (const char* blank : {"", "   ", "\t "}) {
        Screen()->ShowNicknamePanel();
        Run(0.05f);
        Input()->SetText(blank);
        PressOk();
        EXPECT_TRUE(Shown("NicknamePanel")) << "\"" << blank << "\"";
        EXPECT_EQ(UserModel::Instance().Nickname(), "Ace");
    }
}

TEST_F(WindowsTest, VibrationSwitchVibratesForItsOwnPressOnly) {
    Screen()->ShowSettingPanel();
    Run(0.05f);
    auto before = Vibrations();
    Toggle("vibrateToggle");
    EXPECT_EQ(Vibrations(), before + 1) << "decided by the old value";
    EXPECT_FALSE(SetModel::Instance().Vibrate());
    EXPECT_FALSE(Find<engine::UIToggle>("vibrateToggle")->IsOn());
    // Vibration is off by now, so neither this switch nor the button after it may add to the
    // count.
    Toggle("soundToggle");
    Click("nameSettingBtn");
    EXPECT_EQ(Vibrations(), before + 1);
}

TEST_F(WindowsTest, SwitchesFlipTheStoredSettingsWhateverTheSwitchShows) {
    Screen()->ShowSettingPanel();
    Run(0.05f);
    auto* music = Find<engine::UIToggle>("musicToggle");
    music->SetIsOn(false, false);  // out of step with the model
    Toggle("musicToggle");  // shows on, but flips the model's own "on" to off
    // The flag is true while the music is on, despite its name, so false here means off. The sound
    // key below works the same way and holds "false" once Sound() is false.
    EXPECT_FALSE(SetModel::Instance().MusicMute());
    EXPECT_FALSE(music->IsOn());
    Toggle("soundToggle");
    EXPECT_FALSE(SoundManager::Instance()->Sound());
    EXPECT_EQ(engine::KeyValueStore::Current().GetString(SetModel::KEY_SOUND_MUTE), "false");
}

TEST_F(WindowsTest, OvertakeControlQualityAndSpeedReadoutAreStoredUnderTheirOwnKeys) {
    // A fresh profile starts from these defaults; the choices made below differ from them, so a
    // value that was not saved would show up on reading back.
    EXPECT_EQ(SetModel::Instance().Overtake(), SetModel::OvertakeControl::Hold);
    EXPECT_EQ(SetModel::Instance().Quality(), SetModel::GraphicsQuality::Auto);
    Screen()->ShowSettingPanel();
    Run(0.05f);
    Toggle("overtakeToggle");
    Click("qualityLow");
    EXPECT_FALSE(engine::AutoQuality::Enabled()) << "a fixed choice pins its level";
    EXPECT_EQ(engine::RenderSettings::QualityLevel(), SettingPanel::RenderLevel(SetModel::GraphicsQuality::Low));
    Click("qualityAuto");
    EXPECT_TRUE(engine::AutoQuality::Enabled());
    // Going back to automatic also restores the default level and does not stay at the low one.
    EXPECT_EQ(engine::RenderSettings::QualityLevel(), engine::RenderSettings::DEFAULT_QUALITY);
    // Chosen again so that a value other than the default is in the store for the read-back.
    Click("qualityLow");
    Click("speedKmh");
    EXPECT_EQ(SetModel::Instance().SpeedShown(), SetModel::SpeedReadout::Kmh);
    EXPECT_GT(Find<engine::UIImage>("speedKmh")->outlineWidth, 0.0f) << "the choice is lit";
    EXPECT_EQ(Find<engine::UIImage>("speedOff")->outlineWidth, 0.0f);
    auto& store = engine::KeyValueStore::Current();
    EXPECT_EQ(store.GetString(SetModel::KEY_SPEED_READOUT), "kmh");
    EXPECT_EQ(store.GetString(SetModel::KEY_OVERTAKE_CONTROL), "toggle");
    EXPECT_EQ(store.GetString(SetModel::KEY_GRAPHICS_QUALITY), "low");
    // Stands in for a restart: the next Instance() builds a new model from the store.
    SetModel::DestroyInstance();
    EXPECT_EQ(SetModel::Instance().Overtake(), SetModel::OvertakeControl::Toggle) << "read back at the next launch";
    EXPECT_EQ(SetModel::Instance().Quality(), SetModel::GraphicsQuality::Low);
    // Written past the model, as its setter takes only known choices; the model is then dropped so
    // that the text is read anew.
    store.SetString(SetModel::KEY_GRAPHICS_QUALITY, "ultra");
    SetModel::DestroyInstance();
    EXPECT_EQ(SetModel::Instance().Quality(), SetModel::GraphicsQuality::Auto) << "unknown text reads as the default";
}

TEST_F(MenuTest, EachSceneRequestsItsMusic) {
    const struct {
        const char* scene;
        int level;
        const char* music;
    } cases[] = {{"MainMenu", 0, "login"}, {"Main", 0, "garage"}, {"Track1", 1, "gameplay"}, {"Track2", 7, "chase"}};
    for (const auto& c : cases) {
        // Set before the scene loads, so the race scenes start with the right level: 1 gives the
        // ordinary track and 7, a chase level, the chase track.
        UserModel::Instance().SetCurrentLevel(c.level);
        m_engine.Scenes().LoadNow(c.scene);
        Run(0.05f);
        // The expected names all differ, so music left over from the scene before would fail the
        // check.
        EXPECT_EQ(SoundManager::Instance()->CurrentBGM(), c.music) << c.scene << " at level " << c.level;
    }
}
