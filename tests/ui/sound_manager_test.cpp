// Which sounds a player hears under the music and sound switches.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "flow/round_support.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "support/RecordedDevice.h"
#include "support/TestGame.h"
#include "ui/SoundManager.h"

namespace {
int TimesHeard(const std::string& clip) {
    auto& heard = engine::AudioSource::Heard();
    return static_cast<int>(std::count_if(heard.begin(), heard.end(), [&](auto& h) { return h.clip == clip; }));
}
}  // namespace

TEST(SoundManagerGating, MusicStartsWithTheLobbyAndIsNotRestartedByASecondRequest) {
    TestGame game;
    EXPECT_EQ(TimesHeard("Sound/bgm/lobby_bgm"), 1);
    game.AcceptAgreementAndLogIn();  // the lobby asks for the same track
    EXPECT_EQ(TimesHeard("Sound/bgm/lobby_bgm"), 1);
    game.Tap("UI_Lobby/BG/Classic9x9Btn");
    EXPECT_EQ(TimesHeard("Sound/bgm/game_bgm"), 1);
}

TEST(SoundManagerGating, EffectSoundsOffSilenceEveryEffectChannelUntilSwitchedOn) {
    TestGame game;
    auto* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    sound->SetSoundVolume(false);
    engine::AudioSource::Heard().clear();
    sound->PlayBtnSound("normal_btn");
    sound->PlayBallSound("ball_destory");
    sound->PlayGameSound("can_not_go_on");
    sound->PlayPropSound("prop_chuizi");
    sound->PlaySpecialBallSound("bomb_ball");
    EXPECT_TRUE(engine::AudioSource::Heard().empty());
    sound->SetSoundVolume(true);
    sound->PlayBallSound("ball_destory_9");
    EXPECT_EQ(TimesHeard("Sound/ball_effect/ball_destory_9"), 1);
}

// The board sits below the sound manager and reaches it only through what the game connects
// at start-up: a line of five is heard once, and each ball after the first buzzes. The desktop
// has no motor to buzz: the log says so once, not for every ball of every line.
TEST(SoundManagerGating, ALineOnTheBoardIsHeardAndEachFurtherBallBuzzes) {
    using namespace round_support;
    TestGame game;
    StartMode(game, "Classic9x9Btn");
    SetBoard(R"(R R R R . . . . .
                . . . . . . . . .
                . . . . R . . . .
                . . . . . . . . B)");
    engine::AudioSource::Heard().clear();
    engine::Log::ClearRecent();
    TapCell(game, 4, 2);
    TapCell(game, 4, 0);
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    EXPECT_EQ(TimesHeard("Sound/ball_effect/ball_destory"), 1);
    EXPECT_EQ(SoundManager::Instance()->Buzzes(), 4);
    const std::string log = engine::Log::Recent();
    int logged = 0;
    for (size_t at = log.find("vibrate"); at != std::string::npos; at = log.find("vibrate", at + 1)) ++logged;
    EXPECT_EQ(logged, 1);
}

// A device with a vibration motor (a phone's browser) buzzes it, as long as the player's
// vibration switch is on.
TEST(SoundManagerGating, EachFurtherBallOfALineBuzzesTheDevicesMotorUnlessSwitchedOff) {
    using namespace round_support;
    struct Case {
        const char* name;
        bool vibrationOn;
        size_t buzzes;
    } cases[] = {{"switched on", true, 4}, {"switched off", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedDevice device;
        device->vibrationMotor = true;
        TestGame game;
        GameSave::Instance().SetVibrationOn(c.vibrationOn);
        StartMode(game, "Classic9x9Btn");
        SetBoard(R"(R R R R . . . . .
                    . . . . R . . . .)");
        TapCell(game, 4, 1);
        TapCell(game, 4, 0);
        ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
        EXPECT_EQ(device->vibrations.size(), c.buzzes);
        for (int milliseconds : device->vibrations) EXPECT_GT(milliseconds, 0);
    }
}

TEST(SoundManagerGating, MusicOffIsSilentAndSwitchingOnReplaysTheTrackFromItsStart) {
    TestGame game;
    auto* sound = SoundManager::Instance();
    sound->SetBgmVolume(false);
    engine::AudioSource::Heard().clear();
    sound->PlayBGMSound("game_bgm");
    EXPECT_TRUE(engine::AudioSource::Heard().empty());
    sound->SetBgmVolume(true);
    EXPECT_EQ(TimesHeard("Sound/bgm/game_bgm"), 1);
}

TEST(SoundManagerGating, StoredSwitchesApplyAtStartUp) {
    TestGame game;
    PreferenceStore::SetInt("EffSound_SetUp", 1);
    PreferenceStore::SetInt("BGMMusic_SetUp", 1);
    game.Restart();
    game.Tap("UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select");
    EXPECT_TRUE(engine::AudioSource::Heard().empty());
}

TEST(SoundClips, EveryClipTheGamePlaysExists) {
    TestGame game;
    const char* clips[] = {"Sound/bgm/lobby_bgm",
                           "Sound/bgm/game_bgm",
                           "Sound/button_effect/normal_btn",
                           "Sound/button_effect/btn_close",
                           "Sound/button_effect/normal_btn.mp3",
                           "Sound/ball_effect/ball_destory",
                           "Sound/ball_effect/ball_destory_9",
                           "Sound/ball_effect/lighting_ball",
                           "Sound/ball_effect/bomb_ball",
                           "Sound/ball_effect/gold_ball",
                           "Sound/game_effect/can_not_go_on",
                           "Sound/game_effect/pop_level_up",
                           "Sound/prop_effect/prop_chuizi",
                           "Sound/prop_effect/prop_move_ball",
                           "Sound/prop_effect/prop_move_back"};
    for (const char* clip : clips) EXPECT_TRUE(engine::Resources::ClipFile(clip).has_value()) << clip;
}
