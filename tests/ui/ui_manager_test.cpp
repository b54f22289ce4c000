// Screens by name: one in-game display for every shape, caching and rebuilding, the once-a-day check.
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "persist/PreferenceStore.h"
#include "support/TestGame.h"
#include "ui/AUIBase.h"
#include "ui/UIManager.h"
#include "ui/UI_Help.h"
#include "ui/UI_Prompt.h"

TEST(UIManagerScreen, EveryShapeOfScreenOpensTheOneInGameDisplay) {
    // Its anchors lay it out for the shape; a tall screen has no copy of its own.
    for (const auto& [width, height] : {std::pair{1080, 2340}, {1080, 1920}, {510, 1000}, {1536, 2048}, {1920, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        TestGame game(TestGame::Setup::Window(width, height));
        ASSERT_NE(UIManager::Instance(), nullptr);
        EXPECT_EQ(UIManager::Instance()->GameScreenName(), "UI_Game");
        game.AcceptAgreementAndLogIn();
        game.Tap("UI_Lobby/BG/Classic9x9Btn");
        EXPECT_TRUE(game.IsOpen("UI_Game"));
    }
}

TEST(UIManagerScreen, OpeningAnOpenScreenOnlyChangesItsDrawingOrder) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    auto* manager = UIManager::Instance();
    AUIBase* help = manager->GetUI("UI_Help", true);
    ASSERT_NE(help, nullptr);
    engine::Node* canvas = help->node()->parent();
    const size_t screens = canvas->childCount();
    EXPECT_EQ(help->node()->GetSiblingIndex(), static_cast<int>(screens) - 1);  // on top
    EXPECT_EQ(manager->GetUI("UI_Help"), help);                                 // not rebuilt
    EXPECT_EQ(canvas->childCount(), screens);                                   // not duplicated
    EXPECT_EQ(help->node()->GetSiblingIndex(), 0);                              // moved to the back
}

TEST(UIManagerScreen, AClosedScreenIsRebuiltFreshAndAClosedOneCountsAsNotOpen) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    auto* manager = UIManager::Instance();
    engine::Ref<AUIBase> first(manager->GetUI("UI_Help", true));
    ASSERT_TRUE(first);
    first->node()->SetName("UI_Help");
    manager->CloseUI("UI_Help");
    EXPECT_FALSE(manager->IsOpened("UI_Help"));
    EXPECT_FALSE(first);  // the old screen is gone at once
    AUIBase* second = manager->GetUI("UI_Help", true);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(manager->IsOpened("UI_Help"));
    EXPECT_FALSE(manager->IsOpened("UI_NoSuchScreen"));
    EXPECT_EQ(manager->GetUI("UI_NoSuchScreen"), nullptr);
    EXPECT_EQ(manager->OpenScreen("UI_NoSuchScreen"), nullptr);
}

TEST(UIManagerScreen, ScreenCloseHidesButKeepsTheSameObject) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    auto* manager = UIManager::Instance();
    AUIBase* help = manager->GetUI("UI_Help", true);
    ASSERT_NE(help, nullptr);
    help->AUIBase::Close();
    EXPECT_FALSE(manager->IsOpened("UI_Help"));
    EXPECT_EQ(manager->GetUI("UI_Help"), help);
    EXPECT_TRUE(manager->IsOpened("UI_Help"));
}

TEST(UIManagerScreen, OpenAnswersTheScreenAsItsOwnKindOrNothing) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    auto* manager = UIManager::Instance();
    auto* help = UIManager::OpenOnTop<UI_Help>("UI_Help");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->node()->GetSiblingIndex(), static_cast<int>(help->node()->parent()->childCount()) - 1);
    EXPECT_EQ(UIManager::Open<UI_Help>("UI_Help"), help);
    EXPECT_EQ(help->node()->GetSiblingIndex(), 0) << "Open puts it under the others, as GetUI does";

    engine::Log::ClearRecent();
    EXPECT_EQ(UIManager::Open<UI_Prompt>("UI_Help"), nullptr) << "the help is no prompt";
    EXPECT_NE(engine::Log::Recent().find("UI_Help carries another component"), std::string::npos);
    EXPECT_EQ(UIManager::Open<UI_Help>("UI_NoSuchScreen"), nullptr);
    EXPECT_TRUE(manager->IsOpened("UI_Help"));
}

TEST(UIManagerNewDay, TheFlagIsSetOncePerCalendarDay) {
    TestGame game;
    EXPECT_EQ(PreferenceStore::GetInt("todayIsNewDay", 0), 1);
    PreferenceStore::SetInt("todayIsNewDay", 0);  // the game-over screen consumed it
    game.Restart();
    EXPECT_EQ(PreferenceStore::GetInt("todayIsNewDay", 0), 0);  // same day
    engine::Clock::SetFixed(engine::DateTime::FromCivil(2027, 1, 1, 8, 0, 0));
    game.Restart();
    EXPECT_EQ(PreferenceStore::GetInt("todayIsNewDay", 0), 1);  // the first of the next month (and year)
}

TEST(UIManagerNewDay, AnUnreadableStoredDayCountsAsANewDay) {
    TestGame game;
    PreferenceStore::SetString("checkStartDay", "not a date");
    PreferenceStore::SetInt("todayIsNewDay", 0);
    game.Restart();
    EXPECT_EQ(PreferenceStore::GetInt("todayIsNewDay", 0), 1);
    EXPECT_NE(engine::DateTime::Parse(PreferenceStore::GetString("checkStartDay", "")), std::nullopt);
}

TEST(UIManagerVideo, RewardVideoRequestsAlwaysAskTheHostForAVideo) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    int rewarded = 0;
    UIManager::Instance()->ShowRewardVideo(GameEvent<>([&] { ++rewarded; }), 1);
    EXPECT_EQ(game.host().Count("showVideo"), 1);
    game.Host("watchVideoComplete");
    game.Host("watchVideoComplete");  // a host that answers twice pays once
    EXPECT_EQ(rewarded, 1);
    UIManager::Instance()->ShowRewardVideo(GameEvent<>([&] { ++rewarded; }), 1);
    EXPECT_EQ(game.host().Count("showVideo"), 2);
    game.Host("watchVideoComplete");
    EXPECT_EQ(rewarded, 2) << "the next video pays again";
}
