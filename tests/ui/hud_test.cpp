// The in-game display as the round and the board drive it: its numbers, its layout per mode,
// free gold and its cool-down shared with the lobby, the frozen-steps lock, the free-gold
// shake, the no-room hint and the hammer marker.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "board/GameDefine.h"
#include "board/GameLevel.h"
#include "board/GridManager.h"
#include "board/Round.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "props/PropManager.h"
#include "round_screens_fixture.h"
#include "ui/UI_Game.h"

namespace {

using Hud = RoundScreens;

engine::Node* HudNode(const std::string& path) {
    UI_Game* hud = UI_Game::Instance();
    return hud ? hud->node()->Find(path) : nullptr;
}

TEST_F(Hud, ANewRoundShowsLevelOneAndFollowsScoreGoldAndLevel) {
    ASSERT_TRUE(StartRound());
    EXPECT_EQ(game.TextAt("UI_Game/BG/Score"), "0");
    EXPECT_EQ(game.TextAt("UI_Game/BG/ScoreMultiple"), "x1.2");
    EXPECT_EQ(game.TextAt("UI_Game/BG/Level/StartLevel"), "等级1");
    EXPECT_EQ(game.TextAt("UI_Game/BG/Level/ProgressText"), "0/14");
    EXPECT_EQ(game.TextAt("UI_Game/BG/RightTopBg/GoldValueText"), "10");
    EXPECT_FALSE(game.IsActive("UI_Game/BG/RightTopBg/GoldBtn"));

    UI_Game* hud = UI_Game::Instance();
    hud->SetScore(128);
    EXPECT_EQ(game.TextAt("UI_Game/BG/Score"), "128");
    GameSave::Instance().SetGold(37);  // the round ties the gold display to every change
    EXPECT_EQ(game.TextAt("UI_Game/BG/RightTopBg/GoldValueText"), "37");

    Round& round = Round::Instance();
    round.SetLevel(2);
    round.SetLevelBalls(7);
    hud->SetUpgradeSuccess(2);
    hud->SetUpgradeProgress();
    EXPECT_EQ(game.TextAt("UI_Game/BG/Level/StartLevel"), "等级2");
    EXPECT_EQ(game.TextAt("UI_Game/BG/ScoreMultiple"), "x1.4");
    EXPECT_EQ(game.TextAt("UI_Game/BG/Level/ProgressText"), "7/19");
    auto* bar = HudNode("BG/Level/LevelProgress")->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 7.0f / 19.0f);
    round.SetLevel(5);
    hud->SetUpgradeSuccess(5);
    EXPECT_EQ(game.TextAt("UI_Game/BG/ScoreMultiple"), "x2");
}

TEST_F(Hud, TheBestShownClimbsWithAScoreThatPassesTheRecord) {
    PreferenceStore::SetInt("HighScore_Classic9x9", 100);
    ASSERT_TRUE(StartRound());
    UI_Game* hud = UI_Game::Instance();
    EXPECT_EQ(game.TextAt("UI_Game/BG/RightTopBg/HighScoreText"), "100");
    hud->SetScore(60);
    EXPECT_EQ(game.TextAt("UI_Game/BG/RightTopBg/HighScoreText"), "100");
    hud->SetScore(140);
    EXPECT_EQ(game.TextAt("UI_Game/BG/RightTopBg/HighScoreText"), "140");
    EXPECT_EQ(GameSave::Instance().HighScore(), 100);  // stored only when the round ends
}

TEST_F(Hud, TheLayoutFollowsTheMode) {
    struct Case {
        const char* button;
        float stripWidth;
    };
    const Case cases[] = {
        {"UI_Lobby/BG/Arder9x9Btn", 400}, {"UI_Lobby/BG/Classic7x7Btn", 700}, {"UI_Lobby/BG/Classic9x9Btn", 552}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(StartRound(c.button));
        EXPECT_FLOAT_EQ(HudNode("BG/spr_newBallBg")->size().x, c.stripWidth);
        EXPECT_FLOAT_EQ(HudNode("BG/spr_newBallBg")->size().y, 124);
        EXPECT_TRUE(game.IsActive("UI_Game/BG/Level"));
        EXPECT_TRUE(game.IsActive("UI_Game/BG/ScoreMultiple"));
        if (&c == &cases[2]) break;  // the last round stays for the Special layout below
        game.Tap("UI_Game/BG/PauseBtn");
        game.Tap("UI_Pause/BG/SaveBtn");
    }
    // The Special mode has no levels: neither the level panel nor the multiple shows.
    GameDefine::model = GameModel::Special;
    UI_Game::Instance()->SetInfo();
    EXPECT_FALSE(game.IsActive("UI_Game/BG/Level"));
    EXPECT_FALSE(game.IsActive("UI_Game/BG/ScoreMultiple"));
    EXPECT_TRUE(game.IsActive("UI_Game/BG/RightTopBg/HighScoreText"));
}

// Whether every corner of a node, through its world transform, lies inside the rectangle of
// another, unrotated node.
bool Inside(const engine::Node& node, const engine::Node& frame) {
    const engine::Vec3 centre = frame.WorldPosition();
    const engine::Vec2 half = frame.size() * 0.5f;
    const engine::Affine world = node.WorldMatrix();
    const engine::Vec2 own = node.size() * 0.5f;
    for (engine::Vec2 corner : {engine::Vec2{-own.x, -own.y}, engine::Vec2{own.x, -own.y}, engine::Vec2{-own.x, own.y},
                                engine::Vec2{own.x, own.y}}) {
        const engine::Vec2 at = world.Apply(corner);
        if (std::fabs(at.x - centre.x) > half.x + 0.5f || std::fabs(at.y - centre.y) > half.y + 0.5f) return false;
    }
    return true;
}

// A node's rectangle in world space, as left, bottom, right, top.
struct Box {
    float left, bottom, right, top;
};
Box BoxOf(const engine::Node& node) {
    const engine::Vec3 at = node.WorldPosition();
    const engine::Vec2 half = node.size() * 0.5f;
    return {at.x - half.x, at.y - half.y, at.x + half.x, at.y + half.y};
}
bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// The header's parts and the hint each keep their own room, on the common and the tall
// screen alike, with the widest strip.
TEST(HudLayout, TheHeaderAndTheHintStandApart) {
    for (auto [width, height] : {std::pair{750, 1334}, std::pair{540, 1170}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        TestGame game(TestGame::Setup::Window(width, height));
        game.AcceptAgreementAndLogIn();
        game.Tap("UI_Lobby/BG/Classic7x7Btn");
        game.Advance(1);
        ASSERT_NE(UI_Game::Instance(), nullptr);
        auto box = [](const char* path) { return BoxOf(*HudNode(path)); };
        const std::pair<const char*, const char*> apart[] = {
            {"BG/FreeGoldBtn", "BG/RightTopBg"},
            {"BG/FreeGoldBtn", "BG/spr_newBallBg"},
            {"BG/TipsText", "BG/spr_newBallBg"},
            {"BG/ScoreLabel", "BG/HelpBtn"},
            {"BG/ScoreLabel", "BG/RightTopBg"},
            {"BG/Score", "BG/RightTopBg"},
            {"BG/RightTopBg/BestLabel", "BG/RightTopBg/HighScoreText"},
            {"BG/RightTopBg/Coin", "BG/RightTopBg/GoldValueText"},
            {"BG/ScoreMultiple/Label", "BG/Level"},
            {"BG/ScoreMultiple/Label", "BG/Score"},
            {"BG/ScoreMultiple", "BG/FreeGoldBtn"},
            {"BG/spr_newBallBg/NextLabel", "BG/Level"},
            {"BG/spr_newBallBg/NextLabel", "BG/ScoreMultiple"},
        };
        for (const auto& [a, b] : apart) EXPECT_FALSE(Overlap(box(a), box(b))) << a << " and " << b;
    }
}

// The multiplier and the strip of waiting balls say what they are, in the player's language.
TEST(HudLayout, TheMultiplierAndThePreviewSayWhatTheyAre) {
    struct Case {
        const char* language;
        const char* multiplier;
        const char* next;
    };
    for (const Case& c : {Case{"zh-Hans", "倍率", "下一批"}, Case{"en", "Multiplier", "Next"}}) {
        SCOPED_TRACE(c.language);
        TestGame::Setup setup;
        setup.settings["language"] = c.language;
        TestGame game(setup);
        game.AcceptAgreementAndLogIn();
        game.Tap("UI_Lobby/BG/Classic9x9Btn");
        game.Advance(1);
        EXPECT_EQ(game.TextAt("UI_Game/BG/ScoreMultiple/Label"), c.multiplier);
        EXPECT_EQ(game.TextAt("UI_Game/BG/spr_newBallBg/NextLabel/Text"), c.next);
    }
}

TEST_F(Hud, TheFreezeChainsAndLockFitEveryStrip) {
    for (const char* button : {"UI_Lobby/BG/Arder9x9Btn", "UI_Lobby/BG/Classic7x7Btn", "UI_Lobby/BG/Classic9x9Btn"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(StartRound(button));
        Round::Instance().SetFreezeSteps(3);
        const engine::Node* strip = HudNode("BG/spr_newBallBg");
        const engine::Node* lock = HudNode("BG/lock_state/spr_lock");
        ASSERT_TRUE(strip && lock);
        EXPECT_TRUE(Inside(*lock, *strip));
        EXPECT_TRUE(Inside(*HudNode("BG/lock_state/locked_time"), *lock)) << "the count sits on the padlock";
        for (const char* chain : {"BG/lock_state/spr_locked_chain_1", "BG/lock_state/spr_locked_chain_2"}) {
            int links = 0;
            const engine::Node* row = HudNode(chain);
            for (size_t i = 0; i < row->childCount(); ++i) {
                const engine::Node* link = row->child(i);
                if (!link->activeSelf()) continue;
                ++links;
                EXPECT_TRUE(Inside(*link, *strip)) << chain << "/" << link->name();
            }
            // The chain reaches from corner to corner: links cover most of the strip's width.
            EXPECT_GE(links * 26.0f, strip->size().x * 0.8f) << chain;
        }
        Round::Instance().SetFreezeSteps(0);
        game.Tap("UI_Game/BG/PauseBtn");
        game.Tap("UI_Pause/BG/SaveBtn");
    }
}

TEST_F(Hud, APropWithNoUsesWearsAQuietBadge) {
    ASSERT_TRUE(StartRound());
    const std::string badge = "UI_Game/BG/Prop/FrostProp/Badge";
    EXPECT_EQ(game.SpriteAt(badge), "Sprites/Prop/badge_empty");
    PropManager::Instance()->AddedTemporary(0, 2);
    EXPECT_EQ(game.SpriteAt(badge), "Sprites/Prop/badge");
    EXPECT_EQ(game.TextAt(badge + "/Count"), "2");
}

TEST_F(Hud, FreeGoldAsksForOneVideoPerCoolDownAndPaysFiveTimesTheMultiplier) {
    ASSERT_TRUE(StartRound());
    game.Tap("UI_Game/BG/FreeGoldBtn");
    EXPECT_EQ(game.host().Count("showVideo"), 1);
    // A second press within three minutes does nothing, though the video never completed.
    game.Tap("UI_Game/BG/FreeGoldBtn");
    EXPECT_EQ(game.host().Count("showVideo"), 1);
    WatchVideo();
    ASSERT_TRUE(game.IsOpen("UI_Reward"));
    game.Tap("UI_Reward/BG/btn_video");
    WatchVideo();  // the doubling video
    game.Tap("UI_Reward/BG/btn_getReward");
    EXPECT_EQ(GameSave::Instance().Gold(), 20);
    EXPECT_EQ(game.TextAt("UI_Game/BG/RightTopBg/GoldValueText"), "20");

    engine::Clock::Advance(3 * 60);
    game.Tap("UI_Game/BG/FreeGoldBtn");
    EXPECT_EQ(game.host().Count("showVideo"), 3);
}

TEST_F(Hud, FreeGoldInItsCoolDownTellsTheTimeLeftForAMoment) {
    ASSERT_TRUE(StartRound());
    game.Tap("UI_Game/BG/FreeGoldBtn");
    EXPECT_FALSE(game.IsActive("UI_Game/BG/TipsText")) << "the first tap asks for the video, no hint";
    engine::Clock::Advance(41);
    game.Tap("UI_Game/BG/FreeGoldBtn");
    EXPECT_EQ(game.TextAt("UI_Game/BG/TipsText"), "02:19后再领");
    EXPECT_EQ(game.Dump()["free_gold_wait"], 139);
    game.Advance(UI_Game::kFreeGoldWaitSeconds + 0.1);
    EXPECT_FALSE(game.IsActive("UI_Game/BG/TipsText"));
    EXPECT_EQ(game.host().Count("showVideo"), 1);
}

TEST_F(Hud, TheCoolDownIsSharedWithTheLobby) {
    ASSERT_TRUE(StartRound());
    game.Tap("UI_Game/BG/FreeGoldBtn");
    ASSERT_EQ(game.host().Count("showVideo"), 1);
    game.Tap("UI_Game/BG/PauseBtn");
    game.Tap("UI_Pause/BG/SaveBtn");
    ASSERT_TRUE(game.IsOpen("UI_Lobby"));
    engine::Clock::Advance(2 * 60 + 59);
    game.Tap("UI_Lobby/BG/FreeGoldBtn");
    EXPECT_EQ(game.host().Count("showVideo"), 1);
    engine::Clock::Advance(1);
    game.Tap("UI_Lobby/BG/FreeGoldBtn");
    EXPECT_EQ(game.host().Count("showVideo"), 2);
    // The lobby's reward starts the cool-down for the round too.
    WatchVideo();
    game.Tap("UI_Reward/BG/btn_getReward");
    ASSERT_TRUE(StartRound("UI_Lobby/BG/Arder9x9Btn"));
    game.Tap("UI_Game/BG/FreeGoldBtn");
    EXPECT_EQ(game.host().Count("showVideo"), 2);
}

TEST_F(Hud, TheLockShowsTheFrozenStepsAndGoesAtZero) {
    ASSERT_TRUE(StartRound());
    EXPECT_FALSE(game.IsActive("UI_Game/BG/lock_state/spr_lock"));
    Round::Instance().SetFreezeSteps(2);
    EXPECT_TRUE(game.IsActive("UI_Game/BG/lock_state/spr_lock"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(game.IsActive("UI_Game/BG/lock_state/spr_locked_chain_" + std::to_string(i)));
    EXPECT_EQ(game.TextAt("UI_Game/BG/lock_state/locked_time"), "2");
    Round::Instance().SetFreezeSteps(0);
    EXPECT_FALSE(game.IsActive("UI_Game/BG/lock_state/spr_lock"));
    EXPECT_FALSE(game.IsActive("UI_Game/BG/lock_state/spr_locked_chain_1"));
    EXPECT_FALSE(game.IsActive("UI_Game/BG/lock_state/locked_time"));

    // Once the display is gone the lock hook has nobody to update, and does nothing.
    game.Tap("UI_Game/BG/PauseBtn");
    game.Tap("UI_Pause/BG/SaveBtn");
    game.Frames(1);
    EXPECT_EQ(UI_Game::Instance(), nullptr);
    Round::Instance().SetFreezeSteps(1);
    EXPECT_EQ(Round::Instance().State().freezeSteps, 1);
}

TEST_F(Hud, TheFreeGoldButtonShakesThenRestsAndLetsTheBoardCount) {
    ASSERT_TRUE(StartRound());
    UI_Game* hud = UI_Game::Instance();
    GridManager* board = GridManager::Instance();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(hud->startShake);  // the first frame after creation starts it
    EXPECT_FALSE(board->startShakeTiming);
    hud->FreeGoldShakeStart();  // again from its beginning
    game.Advance(8.5);
    EXPECT_TRUE(hud->startShake);
    EXPECT_FALSE(board->startShakeTiming);
    game.Advance(0.5);
    EXPECT_FALSE(hud->startShake);
    EXPECT_TRUE(board->startShakeTiming);
    EXPECT_FLOAT_EQ(HudNode("BG/FreeGoldBtn")->localRotation(), 0);
    // Resting, nothing shakes until the board has counted enough removals and says so.
    game.Advance(20);
    EXPECT_FALSE(hud->startShake);
    hud->FreeGoldShakeStart();
    EXPECT_TRUE(hud->startShake);
    EXPECT_FALSE(board->startShakeTiming);
}

TEST_F(Hud, TheBoardShowsTheNoRoomHintWithItsSound) {
    ASSERT_TRUE(StartRound());
    engine::AudioSource::Heard().clear();
    GameEvent<bool>& hint = GridManager::Instance()->gameOverHint;
    ASSERT_TRUE(hint) << "the display listens to the board";
    hint.Invoke(true);
    EXPECT_TRUE(game.IsActive("UI_Game/BG/NowhereImage"));
    bool heard = false;
    for (auto& sound : engine::AudioSource::Heard()) heard |= sound.clip == "Sound/game_effect/can_not_go_on";
    EXPECT_TRUE(heard);
    hint.Invoke(false);
    EXPECT_FALSE(game.IsActive("UI_Game/BG/NowhereImage"));
}

TEST_F(Hud, HintsPauseButtonAndHammerMarker) {
    ASSERT_TRUE(StartRound());
    UI_Game* hud = UI_Game::Instance();
    hud->ShowTipsText("不能移动到这个位置");
    EXPECT_EQ(game.TextAt("UI_Game/BG/TipsText"), "不能移动到这个位置");
    hud->HideTipsText();
    EXPECT_FALSE(game.IsActive("UI_Game/BG/TipsText"));
    hud->ShowPropText("点击消除任意一个球(消耗5个金币)");
    EXPECT_EQ(game.TextAt("UI_Game/BG/PropText"), "点击消除任意一个球(消耗5个金币)");

    hud->SetPauseNode(false);
    EXPECT_FALSE(game.TapError("UI_Game/BG/PauseBtn").empty());
    hud->SetPauseNode(true);
    EXPECT_TRUE(game.TapError("UI_Game/BG/PauseBtn").empty());
    game.Tap("UI_Pause/BG/ContinueBtn");

    EXPECT_FALSE(hud->GetHammerIsShow());
    hud->SetHammerPosition({100, 200, 0});
    EXPECT_TRUE(hud->GetHammerIsShow());
    engine::Node* hammer = hud->node()->FindChild("obj_hammerAnimation");
    ASSERT_NE(hammer, nullptr);
    EXPECT_EQ(hammer->localPosition(), (engine::Vec3{105, 170, 0}));
    hud->SetHammerXY(3, 4);
    EXPECT_TRUE(hud->IsClickHammerXY(3, 4));
    EXPECT_FALSE(hud->IsClickHammerXY(4, 3));
    hud->SetHammerShowOrHide(false);
    EXPECT_FALSE(hud->GetHammerIsShow());
}

TEST_F(Hud, HelpOpensAboveTheRoundAndThePropHelpAtThePropsPage) {
    ASSERT_TRUE(StartRound());
    game.Tap("UI_Game/BG/Prop/spr_tempPropBg/btn_help");
    ASSERT_TRUE(game.IsOpen("UI_Help"));
    EXPECT_TRUE(game.IsActive("UI_Help/BG/Pages/Page3"));
    EXPECT_FALSE(game.IsActive("UI_Help/BG/Pages/Page0"));
    EXPECT_EQ(UIManager::Instance()->OpenScreen("UI_Help")->parent()->name(), "Canvas1");
    game.Tap("UI_Help/GoBack");
    game.Tap("UI_Game/BG/HelpBtn");
    EXPECT_TRUE(game.IsActive("UI_Help/BG/Pages/Page0"));
}

TEST_F(Hud, TheHostsRewardMessageAddsFiveGold) {
    ASSERT_TRUE(StartRound());
    engine::Node* screen = UI_Game::Instance()->node();
    screen->SendMessage("RewardGold", "1");
    EXPECT_EQ(GameSave::Instance().Gold(), 15);
    screen->SendMessage("RewardGold", "0");
    screen->SendMessage("RewardGold", "lots");  // no number: a failed video
    EXPECT_EQ(GameSave::Instance().Gold(), 15);
    EXPECT_EQ(game.TextAt("UI_Game/BG/RightTopBg/GoldValueText"), "15");
}

}  // namespace
