// The help, prompt, reward and settings dialogs as the player meets them: built from their
// layouts, driven by clicks and frames, alone or opened through the screen manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/System.h"
#include "engine/Time.h"
#include "engine/Widgets.h"
#include "persist/BuildSettings.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "platform/CallAndroid.h"
#include "platform/HostBridge.h"
#include "ui/UIManager.h"
#include "ui/UI_Help.h"
#include "ui/UI_Prompt.h"
#include "ui/UI_Reward.h"
#include "ui/UI_Setting.h"

#ifndef LINEUP_ASSET_DIR
#define LINEUP_ASSET_DIR "assets"
#endif

namespace {

using engine::Node;

// A host that answers every call and remembers which it got.
struct RecordingHost : HostBridge {
    std::vector<std::string> calls;
    bool CallStatic(const std::string& method) override {
        calls.push_back(method);
        return true;
    }
};

std::vector<int> ActiveChildren(const Node* parent) {
    std::vector<int> active;
    for (size_t i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->activeSelf()) active.push_back(static_cast<int>(i));
    return active;
}

class DialogScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Time::Reset();
        PreferenceStore::OpenInMemory();
        GameSave::Reload();
        BuildSettings::Clear();
        engine::Resources::SetRoots({LINEUP_ASSET_DIR});
        RegisterDialogComponents();
        scene_ = std::make_unique<engine::Scene>();
        engine::Log::ClearRecent();
    }
    void TearDown() override {
        scene_.reset();
        HostBridge::SetCurrent(nullptr);
    }

    Node* Open(const std::string& name) {
        Node* screen = engine::Resources::Instantiate("UI/" + name, scene_->root());
        EXPECT_NE(screen, nullptr) << name;
        return screen;
    }
    static Node* At(const Node* screen, const std::string& path) {
        Node* found = screen->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    static void Click(const Node* screen, const std::string& path) {
        Node* target = At(screen, path);
        ASSERT_NE(target, nullptr);
        auto* button = target->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Click();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene_->Frame(1.0f / 60);
    }
    UIManager* AddManager() {
        Node* root = scene_->root()->CreateChild("UIRoot");
        return root->AddComponent<UIManager>();
    }
    CallAndroid* AddBridge() {
        HostBridge::SetCurrent(&host_);
        return scene_->root()->CreateChild("CallAndroid")->AddComponent<CallAndroid>();
    }

    std::unique_ptr<engine::Scene> scene_;
    RecordingHost host_;
};

// ---------------------------------------------------------------------------------------
using HelpScreen = DialogScene;

TEST_F(HelpScreen, EveryShowingStartsOnTheFirstPage) {
    Node* screen = Open("UI_Help");
    auto* help = screen->GetComponent<UI_Help>();
    ASSERT_NE(help, nullptr);
    ASSERT_EQ(help->objInfoPage.size(), 5u);
    ASSERT_EQ(help->imgPageIndex.size(), 5u);
    EXPECT_EQ(ActiveChildren(At(screen, "BG/Pages")), std::vector<int>{0});
    EXPECT_EQ(ActiveChildren(At(screen, "BG/Dots")), std::vector<int>{0});

    help->ShowPage(2);
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_EQ(help->n_nowShowIndex, 0);
    EXPECT_EQ(ActiveChildren(At(screen, "BG/Pages")), std::vector<int>{0});
    EXPECT_EQ(ActiveChildren(At(screen, "BG/Dots")), std::vector<int>{0});
}

TEST_F(HelpScreen, ArrowsTurnOnePageAndWrapAround) {
    struct Turn {
        int from;
        const char* button;
        int expected;
    };
    const Turn turns[] = {
        {0, "BG/BtnLeftPage", 4},   // back from the first page to the last
        {4, "BG/BtnRightPage", 0},  // on from the last page to the first
        {2, "BG/BtnLeftPage", 1},
        {1, "BG/BtnRightPage", 2},
    };
    Node* screen = Open("UI_Help");
    auto* help = screen->GetComponent<UI_Help>();
    ASSERT_NE(help, nullptr);
    for (const Turn& turn : turns) {
        SCOPED_TRACE(std::string(turn.button) + " from page " + std::to_string(turn.from));
        help->ShowPage(turn.from);
        Click(screen, turn.button);
        EXPECT_EQ(help->n_nowShowIndex, turn.expected);
        EXPECT_EQ(ActiveChildren(At(screen, "BG/Pages")), std::vector<int>{turn.expected});
        EXPECT_EQ(ActiveChildren(At(screen, "BG/Dots")), std::vector<int>{turn.expected});
    }
}

TEST_F(HelpScreen, ShowPageOutsideThePagesOpensTheFirst) {
    struct Case {
        int requested;
        int shown;
    };
    const Case cases[] = {{5, 0}, {6, 0}, {-1, 0}, {4, 4}, {1, 1}};
    Node* screen = Open("UI_Help");
    auto* help = screen->GetComponent<UI_Help>();
    ASSERT_NE(help, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE("showPage(" + std::to_string(c.requested) + ")");
        help->ShowPage(2);
        help->ShowPage(c.requested);
        EXPECT_EQ(help->n_nowShowIndex, c.shown);
        EXPECT_EQ(ActiveChildren(At(screen, "BG/Pages")), std::vector<int>{c.shown});
        EXPECT_EQ(ActiveChildren(At(screen, "BG/Dots")), std::vector<int>{c.shown});
    }
}

TEST_F(HelpScreen, GoBackRunsTheCallbackAndRemovesTheScreenWithoutAManager) {
    engine::Ref<Node> screen = Open("UI_Help");
    int closed = 0;
    screen->GetComponent<UI_Help>()->SetEvent(GameEvent<>([&] { ++closed; }));
    Click(screen.get(), "GoBack");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(screen);
}

TEST_F(HelpScreen, GoBackClosesThroughTheScreenManager) {
    UIManager* manager = AddManager();
    auto* help = dynamic_cast<UI_Help*>(manager->GetUI("UI_Help", true));
    ASSERT_NE(help, nullptr);
    int panelClosed = 0, screenClosed = 0;
    help->SetEvent(GameEvent<>([&] { ++panelClosed; }));
    help->onClose = GameEvent<>([&] { ++screenClosed; });  // what the lobby listens to
    Click(help->node(), "GoBack");
    EXPECT_EQ(panelClosed, 1);
    EXPECT_EQ(screenClosed, 1);
    EXPECT_FALSE(manager->IsOpened("UI_Help"));
    EXPECT_EQ(manager->screens().count("UI_Help"), 0u) << "the manager forgets a closed dialog";
}

// ---------------------------------------------------------------------------------------
using PromptScreen = DialogScene;

TEST_F(PromptScreen, ANoticeHasOneCentredButtonThatOnlyCloses) {
    engine::Ref<Node> screen = Open("UI_Prompt");
    Node* sure = At(screen.get(), "BG/SureBtn");
    const engine::Vec3 before = sure->localPosition();
    ASSERT_NE(before.x, 0.0f) << "the layout puts the confirm button beside cancel";

    screen->GetComponent<UI_Prompt>()->SetEvent({}, "金币不足");
    EXPECT_FALSE(At(screen.get(), "BG/CancleBtn")->activeSelf());
    EXPECT_EQ(sure->localPosition().x, 0.0f);
    EXPECT_EQ(sure->localPosition().y, before.y);
    EXPECT_EQ(At(screen.get(), "BG/text_promptContent")->GetComponent<engine::Text>()->text(), "金币不足");

    Click(screen.get(), "BG/SureBtn");
    EXPECT_FALSE(screen);
}

TEST_F(PromptScreen, AConfirmationConfirmsOnlyOnSure) {
    struct Case {
        const char* how;
        void (*answer)(Node* screen);
        int confirmed;
    };
    const Case cases[] = {
        {"sure", [](Node* s) { s->Find("BG/SureBtn")->GetComponent<engine::Button>()->Click(); }, 1},
        {"cancel", [](Node* s) { s->Find("BG/CancleBtn")->GetComponent<engine::Button>()->Click(); }, 0},
        {"going back", [](Node* s) { s->GetComponent<UI_Prompt>()->Close(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        engine::Ref<Node> screen = Open("UI_Prompt");
        int confirmed = 0;
        screen->GetComponent<UI_Prompt>()->SetEvent(GameEvent<>([&] { ++confirmed; }), "重新开始？");
        EXPECT_TRUE(At(screen.get(), "BG/CancleBtn")->activeSelf());
        EXPECT_NE(At(screen.get(), "BG/SureBtn")->localPosition().x, 0.0f);
        c.answer(screen.get());
        EXPECT_EQ(confirmed, c.confirmed);
        EXPECT_FALSE(screen);
    }
}

TEST_F(PromptScreen, TheItemShowsOnlyWithACount) {
    struct Case {
        int count;
        bool shown;
        const char* text;
    };
    const Case cases[] = {{0, false, nullptr}, {3, true, "X3"}, {1, true, "X1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        Node* screen = Open("UI_Prompt");
        screen->GetComponent<UI_Prompt>()->SetEvent({}, "获得道具", "Sprites/Prop/prop_hammer", c.count);
        EXPECT_EQ(At(screen, "BG/spr_getPropImg")->activeSelf(), c.shown);
        Node* count = At(screen, "BG/text_getPropCount");
        EXPECT_EQ(count->activeSelf(), c.shown);
        if (c.text) {
            EXPECT_EQ(count->GetComponent<engine::Text>()->text(), c.text);
        }
        Node::Destroy(screen);
    }
}

TEST_F(PromptScreen, AnIndexedConfirmationReportsItsIndex) {
    engine::Ref<Node> screen = Open("UI_Prompt");
    std::vector<int> reported;
    screen->GetComponent<UI_Prompt>()->SetEventIndex(GameEvent<int>([&](int i) { reported.push_back(i); }), 7,
                                                     "使用这个道具？");
    EXPECT_EQ(At(screen.get(), "BG/text_promptContent")->GetComponent<engine::Text>()->text(), "使用这个道具？");
    Click(screen.get(), "BG/SureBtn");
    EXPECT_EQ(reported, std::vector<int>{7});
    EXPECT_FALSE(screen);
}

// ---------------------------------------------------------------------------------------
using RewardScreen = DialogScene;

TEST_F(RewardScreen, TakingItWithoutAVideoGivesTheSingleAmount) {
    engine::Ref<Node> screen = Open("UI_Reward");
    auto* reward = screen->GetComponent<UI_Reward>();
    std::vector<int> given;
    int closed = 0;
    reward->SetCallBack(GameEvent<int>([&](int m) { given.push_back(m); }), 5);
    reward->SetEvent(GameEvent<>([&] { ++closed; }));
    EXPECT_EQ(At(screen.get(), "BG/text_getPropCount")->GetComponent<engine::Text>()->text(), "x5");

    Click(screen.get(), "BG/btn_getReward");
    EXPECT_EQ(given, std::vector<int>{1});
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(screen);
}

TEST_F(RewardScreen, AWatchedVideoDoublesTheAmount) {
    GameSave::Instance().m_strPlatformID = "0";
    UIManager* manager = AddManager();
    CallAndroid* bridge = AddBridge();
    auto* reward = dynamic_cast<UI_Reward*>(manager->GetUI("UI_Reward", true));
    ASSERT_NE(reward, nullptr);
    Node* screen = reward->node();
    std::vector<int> given;
    reward->SetCallBack(GameEvent<int>([&](int m) { given.push_back(m); }), 5);
    ASSERT_TRUE(At(screen, "BG/btn_video")->activeSelf());

    Click(screen, "BG/btn_video");
    EXPECT_EQ(host_.calls, std::vector<std::string>{"showVideo"});
    EXPECT_EQ(At(screen, "BG/text_getPropCount")->GetComponent<engine::Text>()->text(), "x5");

    bridge->watchVideoComplete();
    EXPECT_EQ(At(screen, "BG/text_getPropCount")->GetComponent<engine::Text>()->text(), "x10");
    EXPECT_FALSE(At(screen, "BG/btn_video")->activeSelf());
    EXPECT_EQ(reward->multiplier(), 2);

    Click(screen, "BG/btn_getReward");
    EXPECT_EQ(given, std::vector<int>{2});
    EXPECT_FALSE(manager->IsOpened("UI_Reward"));
}

TEST_F(RewardScreen, NothingCarriesOverToTheNextReward) {
    GameSave::Instance().m_strPlatformID = "0";
    UIManager* manager = AddManager();
    CallAndroid* bridge = AddBridge();
    std::vector<int> first;
    auto* reward = dynamic_cast<UI_Reward*>(manager->GetUI("UI_Reward", true));
    ASSERT_NE(reward, nullptr);
    reward->SetCallBack(GameEvent<int>([&](int m) { first.push_back(m); }), 5);
    Click(reward->node(), "BG/btn_video");
    Click(reward->node(), "BG/btn_close");
    Frames(1);
    bridge->watchVideoComplete();  // the video ends after its screen has gone

    auto* next = dynamic_cast<UI_Reward*>(manager->GetUI("UI_Reward", true));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->multiplier(), 1);
    EXPECT_TRUE(At(next->node(), "BG/btn_video")->activeSelf());
    Click(next->node(), "BG/btn_getReward");
    EXPECT_TRUE(first.empty());
}

TEST_F(RewardScreen, TheOfferPictureIsTheVideo) {
    AddManager();
    Node* screen = Open("UI_Reward");
    EXPECT_TRUE(At(screen, "BG/btn_video/spr_video")->activeSelf());
    EXPECT_FALSE(At(screen, "BG/btn_video/spr_share")->activeSelf());
}

TEST_F(RewardScreen, OnlyPlatformZeroOffersTheVideo) {
    struct Case {
        const char* platform;
        bool video;
    };
    const Case cases[] = {{"0", true}, {"1", false}, {"7", false}, {"not a number", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("platform ") + c.platform);
        GameSave::Instance().m_strPlatformID = c.platform;
        Node* screen = Open("UI_Reward");
        EXPECT_EQ(At(screen, "BG/btn_video")->activeSelf(), c.video);
        Node::Destroy(screen);
    }
}

// ---------------------------------------------------------------------------------------
using SettingScreen = DialogScene;

struct Switch {
    const char* path;
    const char* key;
};
const Switch kSwitches[] = {
    {"BG/MusicBg", "BGMMusic_SetUp"},
    {"BG/SoundBg", "EffSound_SetUp"},
    {"BG/ZhenDongBg", "Vibration_SetUp"},
};

void ExpectShowsState(const Node* control, bool on) {
    ASSERT_GE(control->childCount(), 2u);
    EXPECT_EQ(control->GetComponent<engine::Toggle>()->isOn(), on);
    EXPECT_EQ(control->child(0)->activeSelf(), on);
    EXPECT_EQ(control->child(1)->activeSelf(), !on);
}

TEST_F(SettingScreen, SwitchesShowTheStoredState) {
    // One switch stored off at a time; the others have nothing stored and read as on.
    for (const Switch& off : kSwitches) {
        SCOPED_TRACE(std::string(off.key) + " stored off");
        PreferenceStore::DeleteAll();
        PreferenceStore::SetInt(off.key, 1);
        Node* screen = Open("UI_Setting");
        for (const Switch& s : kSwitches) {
            SCOPED_TRACE(s.path);
            ExpectShowsState(At(screen, s.path), &s != &off);
        }
        Node::Destroy(screen);
    }
}

TEST_F(SettingScreen, SwitchingOffStoresOneAndBackOnStoresZero) {
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.path);
        PreferenceStore::DeleteAll();
        PreferenceStore::Save();
        Node* screen = Open("UI_Setting");
        Node* control = At(screen, s.path);
        auto* toggle = control->GetComponent<engine::Toggle>();
        ASSERT_NE(toggle, nullptr);

        toggle->Click();
        EXPECT_EQ(PreferenceStore::GetInt(s.key, -1), 1);
        EXPECT_FALSE(PreferenceStore::HasPendingWrites()) << "a switch is saved at once";
        ExpectShowsState(control, false);
        for (const Switch& other : kSwitches)
            if (&other != &s) {
                EXPECT_FALSE(PreferenceStore::HasKey(other.key)) << other.key;
            }

        toggle->Click();
        EXPECT_EQ(PreferenceStore::GetInt(s.key, -1), 0);
        ExpectShowsState(control, true);
        Node::Destroy(screen);
    }
}

TEST_F(SettingScreen, TheServiceContactIsHiddenOnPlatformZero) {
    struct Case {
        const char* platform;
        bool shown;
    };
    const Case cases[] = {{"0", false}, {"1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("platform ") + c.platform);
        GameSave::Instance().m_strPlatformID = c.platform;
        Node* screen = Open("UI_Setting");
        EXPECT_EQ(At(screen, "BG/text_serviceQQ")->activeSelf(), c.shown);
        Node::Destroy(screen);
    }
}

TEST_F(SettingScreen, AgreementPrivacyAndFeedbackOpenTheirPages) {
    auto system = std::make_unique<engine::RecordingSystem>();
    engine::RecordingSystem* opened = system.get();
    engine::System::Install(std::move(system));
    BuildSettings::Override("settingUserUrl", "https://lineup.example/user");
    BuildSettings::Override("settingPrivacyUrl", "https://lineup.example/privacy");
    BuildSettings::Override("settingFeedbackUrl", "https://lineup.example/feedback");
    Node* screen = Open("UI_Setting");

    Click(screen, "BG/UserBtn");
    Click(screen, "BG/PrivacyBtn");
    Click(screen, "BG/FeedBackBtn");
    EXPECT_EQ(opened->opened, (std::vector<std::string>{"https://lineup.example/user", "https://lineup.example/privacy",
                                                        "https://lineup.example/feedback"}));
}

TEST_F(SettingScreen, CloseRunsTheCallbackAndClosesThroughTheManager) {
    UIManager* manager = AddManager();
    auto* setting = dynamic_cast<UI_Setting*>(manager->GetUI("UI_Setting", true));
    ASSERT_NE(setting, nullptr);
    int closed = 0;
    setting->SetEvent(GameEvent<>([&] { ++closed; }));
    Click(setting->node(), "BG/CloseBtn");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(manager->IsOpened("UI_Setting"));
}

// ---------------------------------------------------------------------------------------
// What every dialog's layout must give the player.
class DialogLayouts : public DialogScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(DialogLayouts, HasEveryElementItsScreenLooksFor) {
    GameSave::Instance().m_strPlatformID = "0";
    Node* screen = Open(GetParam());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(engine::Log::Recent().find("has no element"), std::string::npos) << engine::Log::Recent();
    EXPECT_EQ(engine::Log::Recent().find("unknown component"), std::string::npos) << engine::Log::Recent();
}

TEST_P(DialogLayouts, PanelOpensWithAShortScaleUp) {
    Node* screen = Open(GetParam());
    Node* panel = At(screen, "BG");
    Frames(1);
    EXPECT_GE(panel->localScale().x, 0.9f);
    EXPECT_LT(panel->localScale().x, 1.0f);
    Frames(12);  // 0.2 s, past the 0.15 s motion
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(panel->localScale().y, 1.0f);
}

TEST_P(DialogLayouts, EveryControlIsLargeEnoughAndTakesItsOwnTaps) {
    GameSave::Instance().m_strPlatformID = "0";
    Node* screen = Open(GetParam());
    Frames(12);
    int controls = 0;
    screen->VisitActive([&](Node& node) {
        if (!node.GetComponent<engine::Clickable>()) return;
        ++controls;
        SCOPED_TRACE(node.PathFrom(screen));
        EXPECT_GE(node.size().x, 88.0f);
        EXPECT_GE(node.size().y, 88.0f);
        const engine::Vec3 centre = node.WorldPosition();
        engine::Clickable* target = scene_->ClickTargetAt({centre.x, centre.y});
        EXPECT_TRUE(target && target->node() == &node);
    });
    EXPECT_GT(controls, 0);
}

TEST_P(DialogLayouts, TapsOutsideThePanelReachNothingBehind) {
    // A full-screen button behind the dialog, as the lobby's would be.
    Node* behind = scene_->root()->CreateChild("Behind");
    behind->SetSize({750, 2400});
    behind->AddComponent<engine::Image>();
    behind->AddComponent<engine::Button>();
    scene_->SetCanvasSize({750, 1667});  // a 20:9 phone: the dim reaches its bottom edge too
    Open(GetParam());
    for (engine::Vec2 point : {engine::Vec2{0, 620}, engine::Vec2{-360, -640}, engine::Vec2{0, -830}}) {
        SCOPED_TRACE(std::to_string(point.x) + ", " + std::to_string(point.y));
        EXPECT_EQ(scene_->ClickTargetAt(point), nullptr);
        Node* hit = scene_->HitTest(point);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), "Mask");
    }
}

INSTANTIATE_TEST_SUITE_P(AllDialogs, DialogLayouts,
                         ::testing::Values("UI_Help", "UI_Prompt", "UI_Reward", "UI_Setting", "UI_About", "UI_Licences",
                                           "UI_DevTools"));

}  // namespace
