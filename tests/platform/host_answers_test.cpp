// Every call a host makes into the game that pays or logs in answers something the game asked
// for: an answer that nobody asked for changes nothing, and a host that answers twice is heard
// once. The advertising service's own events, which pay nothing, reach their handlers always.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "persist/CurrentPlayer.h"
#include "persist/GameSave.h"
#include "platform/CallAndroid.h"
#include "platform/MiniGameADSDK.h"
#include "platform/QXAdAggregate.h"
#include "platform/QXTools.h"
#include "support/TestGame.h"
#include "ui/UIManager.h"

namespace {
const std::string kVideoZone = R"({"pn":"video","pti":3,"pi":201})";

// Counts what reached the game's side of every answer.
struct Heard {
    std::map<std::string, int> counts;
    engine::OwnerToken listening;  // what it connects to the game's signals goes with it
    GameEvent<> Counter(const std::string& what) {
        return GameEvent<>([this, what] { ++counts[what]; });
    }
    template <class T>
    GameEvent<T> CounterOf(const std::string& what) {
        return GameEvent<T>([this, what](const T&) { ++counts[what]; });
    }
    void Count(GameEvent<>& signal, const std::string& what) {
        signal.Connect(listening, [this, what] { ++counts[what]; });
    }
    void Count(GameEvent<std::string>& signal, const std::string& what) {
        signal.Connect(listening, [this, what](const std::string&) { ++counts[what]; });
    }
};

struct Case {
    const char* method;
    std::string argument;
    std::function<void(TestGame&, Heard&)> ask;  // the game's request this answers
    const char* effect;                          // what the answer reaches once
};

// The game after login, with a counter on every slot an answer can reach.
struct ListeningGame {
    ListeningGame() {
        game.AcceptAgreementAndLogIn();
        QXAdAggregate* aggregate = QXAdAggregate::Instance();
        if (!aggregate) {
            ADD_FAILURE() << "no ad aggregate";
            return;
        }
        aggregate->defaultGonfig.zoneConfigs = {{"video", QXAGAdZoneType::Video, {}}};
        aggregate->kRefreshRemoteConfigSucccessEvent.Add(heard.Counter("refreshed"));
        aggregate->kRefreshRemoteConfigFailedEvent.Add(heard.CounterOf<std::string>("refresh failed"));
        const std::pair<AdEventSlot<QXAGAdPlatformConfig>*, const char*> zoneSlots[] = {
            {&aggregate->kAdDisplayEvent, "display"},   {&aggregate->kAdRequestEvent, "request"},
            {&aggregate->kAdCompleteEvent, "complete"}, {&aggregate->kAdSkippedEvent, "skipped"},
            {&aggregate->kAdReceivedEvent, "received"}, {&aggregate->kAdFailToReceiveEvent, "not received"},
            {&aggregate->kAdClickEvent, "clicked"}};
        for (auto [slot, name] : zoneSlots) slot->Add(heard.CounterOf<QXAGAdPlatformConfig>(name));
        QXTools* tools = QXTools::Instance();
        if (!tools) {
            ADD_FAILURE() << "no ad tools";
            return;
        }
        tools->kOnGetParamBack.Add(heard.CounterOf<std::string>("params"));
        tools->kOnGetParamError.Add(heard.CounterOf<std::string>("params failed"));
        tools->kOnGetAdGift.Add(heard.CounterOf<std::string>("gift"));
        tools->kOnRateBlock.Add(heard.Counter("rated"));
        tools->kOnRateTipOkBlock.Add(heard.Counter("rate ok"));
        tools->kOnRateTipCancelBlock.Add(heard.Counter("rate cancelled"));
        tools->kOnBigPicOpen.Add(heard.Counter("big picture open"));
        tools->kOnBigPicClose.Add(heard.Counter("big picture closed"));
        tools->kCheckSecondReviewStatusCallback.Add(heard.CounterOf<bool>("review"));
        MiniGameADSDK* chat = MiniGameADSDK::Instance();
        CallAndroid* host = CallAndroid::Instance();
        if (!chat || !host) {
            ADD_FAILURE() << "no chat host module or host bridge";
            return;
        }
        heard.Count(chat->onWxSettingSuccess, "settings");
        heard.Count(chat->onWxSettingFail, "settings failed");
        heard.Count(chat->onWxLimitSetSuccess, "permission set");
        heard.Count(chat->onWxLimitSetFail, "permission failed");
        heard.Count(chat->onRewardedVideoFailed, "video failed");
        heard.Count(host->onLoginReported, "signed in");
    }

    TestGame game;
    Heard heard;
};

void Refresh(TestGame&, Heard&) { QXAdAggregate::Instance()->RefreshRemoteConfigs({QXAGAdZoneType::Video}); }
void ShowVideoAd(TestGame&, Heard&) { QXAdAggregate::Instance()->ShowVideo("video"); }
void Share(TestGame&, Heard& heard) {
    MiniGameADSDK::Instance()->ShareToFriend(heard.Counter("shared"), {});
    engine::Clock::Advance(5);
}
void ChatVideo(TestGame&, Heard& heard) {
    MiniGameADSDK::Instance()->WxRewardedVideoCloseCallback.Set(heard.Counter("chat video paid"));
    MiniGameADSDK::Instance()->ShowRewardedVideo_WX();
}

// The answers that pay, log in or answer a request of the game.
std::vector<Case> Cases() {
    return {
        {"getPlayerAccount", "guest-test", [](TestGame&, Heard&) { CallAndroid::Instance()->Call_Login(); },
         "signed in"},
        {"getPlayerAccount", "guest-test", [](TestGame&, Heard&) { CallAndroid::Instance()->loginByQQ(); },
         "signed in"},
        {"watchVideoComplete", "",
         [](TestGame&, Heard& heard) { UIManager::Instance()->ShowRewardVideo(heard.Counter("video paid"), 0); },
         "video paid"},
        {"OnAdRequest", kVideoZone, Refresh, "request"},
        {"OnAdReceived", kVideoZone, Refresh, "received"},
        {"OnFailToReceiveAd", kVideoZone, Refresh, "not received"},
        {"OnAdComplete", kVideoZone, ShowVideoAd, "complete"},
        {"GetParamBack", "{}", [](TestGame&, Heard&) { QXTools::Instance()->Init("k", "c", "a"); }, "params"},
        {"GetParamError", "down", [](TestGame&, Heard&) { QXTools::Instance()->Init("k", "c", "a"); }, "params failed"},
        {"RateTipOkBlock", "", [](TestGame&, Heard&) { QXTools::Instance()->RateWithTip("t", "m", "y", "n", "ok"); },
         "rate ok"},
        {"RateTipCancelBlock", "",
         [](TestGame&, Heard&) { QXTools::Instance()->RateWithTip("t", "m", "y", "n", "ok"); }, "rate cancelled"},
        {"RateBlock", "", [](TestGame&, Heard&) { QXTools::Instance()->RateWithUrl("ok"); }, "rated"},
        {"BigPicOpen", "", [](TestGame&, Heard&) { QXTools::Instance()->ShowBigPic(); }, "big picture open"},
        {"BigPicClose", "", [](TestGame&, Heard&) { QXTools::Instance()->ShowBigPic(); }, "big picture closed"},
        {"OnSecondReviewCallback", "True",
         [](TestGame&, Heard& heard) {
             QXTools::Instance()->CheckSecondReviewStatus(heard.CounterOf<bool>("review asked"));
         },
         "review"},
        {"OnShow", "", Share, "shared"},
        {"OnRewardedVideoClose", "1", ChatVideo, "chat video paid"},
        {"OnRewardedVideoError", "no fill", ChatVideo, "video failed"},
        {"getWxSettingSuccess", "{}", [](TestGame&, Heard&) { MiniGameADSDK::Instance()->GetWxSetting(); }, "settings"},
        {"getWxSettingFail", "fail", [](TestGame&, Heard&) { MiniGameADSDK::Instance()->GetWxSetting(); },
         "settings failed"},
        {"getWxLimitSetSuccess", "{}", [](TestGame&, Heard&) { MiniGameADSDK::Instance()->OpenWxSetting(); },
         "permission set"},
        {"getWxLimitSetFail", "fail", [](TestGame&, Heard&) { MiniGameADSDK::Instance()->OpenWxSetting(); },
         "permission failed"},
    };
}
}  // namespace

TEST(HostAnswers, AnAnswerNobodyAskedForReachesNothing) {
    for (const Case& c : Cases()) {
        ListeningGame listening;
        listening.game.Host(c.method, c.argument);
        EXPECT_EQ(listening.heard.counts[c.effect], 0) << c.method;
    }
    ListeningGame listening;
    listening.game.Host("GetAdGift", "100 gold");  // the game asks the service for no gifts
    EXPECT_EQ(listening.heard.counts["gift"], 0);
}

TEST(HostAnswers, AHostThatAnswersTwiceIsHeardOnce) {
    for (const Case& c : Cases()) {
        ListeningGame listening;
        c.ask(listening.game, listening.heard);
        listening.game.Host(c.method, c.argument);
        listening.game.Host(c.method, c.argument);
        EXPECT_EQ(listening.heard.counts[c.effect], 1) << c.method;
    }
}

// The account and the platform come as the answer to a login; a second account, or one
// before any login was asked, is no login.
TEST(HostAnswers, ASecondAccountChangesNothing) {
    ListeningGame listening;
    TestGame& game = listening.game;
    game.Host("getPlayerAccount", "someone-else");
    EXPECT_EQ(GameSave::Instance().m_strAccountID, "guest-test");
    EXPECT_EQ(game.Dump()["app_state"], "State_Lobby");
}

// Answers to requests of one kind do not answer another kind.
TEST(HostAnswers, AnAnswerForAnotherZoneIsNotTaken) {
    ListeningGame listening;
    TestGame& game = listening.game;
    Heard& heard = listening.heard;
    ShowVideoAd(game, heard);
    game.Host("OnAdComplete", R"({"pn":"banner","pti":1})");
    EXPECT_EQ(heard.counts["complete"], 0);
    game.Host("OnAdComplete", kVideoZone);
    EXPECT_EQ(heard.counts["complete"], 1);
}

// The advertising service tells of an ad shown, clicked or skipped and of its configuration
// refreshed on its own (a banner that refreshes, a player who taps an ad): each reaches its
// handlers every time, asked or not, and is listed in the dump. Rewards sent alongside them
// pay nothing.
TEST(HostAnswers, TheAdServicesOwnEventsReachTheirHandlersUnasked) {
    struct Event {
        const char* method;
        std::string argument;
        const char* effect;
        const char* listed;  // in the dump's ad events
    };
    const Event events[] = {
        {"OnAdDisplay", kVideoZone, "display", "OnAdDisplay video"},
        {"OnAdClicked", R"({"pn":"banner","pti":1})", "clicked", "OnAdClicked banner"},
        {"OnAdSkipped", kVideoZone, "skipped", "OnAdSkipped video"},
        {"OnRefreshRemoteConfigSucccess", "", "refreshed", "OnRefreshRemoteConfigSucccess"},
        {"OnRefreshRemoteConfigFailed", "offline", "refresh failed", "OnRefreshRemoteConfigFailed"},
    };
    for (const Event& e : events) {
        SCOPED_TRACE(e.method);
        ListeningGame listening;
        const int gold = GameSave::Instance().Gold();
        listening.game.Host(e.method, e.argument);
        listening.game.Host(e.method, e.argument);
        EXPECT_EQ(listening.heard.counts[e.effect], 2);
        const nlohmann::json listed = listening.game.Dump()["ad_events"];
        EXPECT_EQ(std::count(listed.begin(), listed.end(), e.listed), 2) << listed;

        listening.game.Host("OnAdComplete", kVideoZone);
        listening.game.Host("watchVideoComplete");
        listening.game.Host("OnRewardedVideoClose", "1");
        EXPECT_EQ(listening.heard.counts["complete"], 0);
        EXPECT_EQ(GameSave::Instance().Gold(), gold);
    }
}

// A skipped video has ended: a completion after it is no answer to anything.
TEST(HostAnswers, AVideoSkippedDoesNotCompleteAfterwards) {
    ListeningGame listening;
    ShowVideoAd(listening.game, listening.heard);
    listening.game.Host("OnAdSkipped", kVideoZone);
    listening.game.Host("OnAdComplete", kVideoZone);
    EXPECT_EQ(listening.heard.counts["skipped"], 1);
    EXPECT_EQ(listening.heard.counts["complete"], 0);
}

// The platform, the age and the host's own sign-in buttons are the host's word about the
// login: before the game asked for one (the player has not accepted the agreement) they change
// nothing; after it they count, and saying the same again changes nothing more.
TEST(HostAnswers, TheHostsLoginReportsCountOnlyOnceALoginWasAsked) {
    struct Report {
        const char* method;
        std::string argument;
        std::function<std::string(TestGame&)> seen;  // what the report would change
        std::string before, after;
    };
    const Report reports[] = {
        {"getPlatformID", "4", [](TestGame&) { return GameSave::Instance().m_strPlatformID; }, "", "4"},
        {"setMyAge", "12", [](TestGame&) { return std::to_string(CurrentPlayer::Ins().UserAge); }, "20", "12"},
        {"showYybLoginBtn", "",
         [](TestGame& game) { return std::string(game.IsActive("UI_LoginPage/btn_loginByQQ") ? "shown" : "hidden"); },
         "hidden", "shown"},
        {"getPlayerAccount", "eager-host", [](TestGame&) { return GameSave::Instance().m_strAccountID; }, "", ""},
    };
    TestGame game;
    GameSave::Instance().m_strPlatformID.clear();
    GameSave::Instance().m_strAccountID.clear();
    for (const Report& r : reports) {
        game.Host(r.method, r.argument);
        game.Host(r.method, r.argument);
        EXPECT_EQ(r.seen(game), r.before) << r.method << " before any login";
    }
    EXPECT_FALSE(CallAndroid::Instance()->LoginAsked());
    EXPECT_TRUE(game.IsActive("UI_LoginPage/obj_privaceAndAgreement"));

    game.Tap("UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select");
    game.Tap("UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept");
    game.Advance(0.2);
    ASSERT_TRUE(CallAndroid::Instance()->LoginAsked());
    for (size_t i = 0; i + 1 < std::size(reports); ++i) {
        const Report& r = reports[i];
        game.Host(r.method, r.argument);
        EXPECT_EQ(r.seen(game), r.after) << r.method << " after the login was asked";
        game.Host(r.method, r.argument);
        EXPECT_EQ(r.seen(game), r.after) << r.method << " said twice";
    }
    game.Host("hideYybLoginBtn");
    EXPECT_FALSE(game.IsActive("UI_LoginPage/btn_loginByQQ"));
}

// A host's text reaches the log quoted, whichever host sends it and whatever it holds: its
// quotes, line breaks and terminal escapes are written out, so it cannot end the quote or
// the line and say something of its own.
TEST(HostAnswers, AHostsTextReachesTheLogQuoted) {
    const std::string text = "12\" ok\x1b[31m\nW forged";
    const std::string quoted = R"("12\" ok\x1b[31m\nW forged")";
    struct Logged {
        const char* method;
        std::function<void(TestGame&, Heard&)> ask;
        const char* before;  // what the line says just before the host's text
    };
    const auto nothing = [](TestGame&, Heard&) {};
    const Logged cases[] = {
        {"setMyAge", nothing, "setMyAge: "},
        {"getPlayerAccount", nothing, "CallAndroid: getPlayerAccount "},  // a second account
        {"OnRewardedVideoError", ChatVideo, "rewarded video: the host reports an error: "},
        {"OnSecondReviewCallback",
         [](TestGame&, Heard& heard) { QXTools::Instance()->CheckSecondReviewStatus(heard.CounterOf<bool>("review")); },
         "QXTools: review status "},
        {"OnAdReceived", nothing, "zoneConfigJson = "},
        {"OnAdDisplay", ShowVideoAd, "QXAdAggregate: OnAdDisplay: the zone configuration "},
    };
    for (const Logged& c : cases) {
        SCOPED_TRACE(c.method);
        ListeningGame listening;
        c.ask(listening.game, listening.heard);
        engine::Log::ClearRecent();
        listening.game.Host(c.method, text);
        EXPECT_NE(engine::Log::Recent().find(c.before + quoted), std::string::npos) << engine::Log::Recent();
    }
}
