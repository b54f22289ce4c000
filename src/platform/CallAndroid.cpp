#include "platform/CallAndroid.h"

#include "engine/Registered.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ParseNumber.h"
#include "engine/Quoted.h"
#include "persist/CurrentPlayer.h"
#include "persist/GameSave.h"
#include "platform/HostBridge.h"
#include "platform/PendingAnswers.h"

CallAndroid* CallAndroid::Instance() { return engine::Registered<CallAndroid>::Get(); }

void CallAndroid::Awake() {
    engine::Registered<CallAndroid>::Replace(this);
    RegisterMessage("getPlatformID", [this](const std::string& id) { getPlatformID(id); });
    RegisterMessage("getPlayerAccount", [this](const std::string& id) { getPlayerAccount(id); });
    RegisterMessage("setMyAge", [this](const std::string& age) { setMyAge(age); });
    RegisterMethod("showYybLoginBtn", [this] { showYybLoginBtn(); });
    RegisterMethod("hideYybLoginBtn", [this] { hideYybLoginBtn(); });
    RegisterMethod("watchVideoComplete", [this] { watchVideoComplete(); });
    RegisterMethod("CallBackCancelPay", [this] { CallBackCancelPay(); });
    RegisterMethod("Invoke_CallBackCancelPay", [] {});
    // Calls the host may make that need nothing from the game.
    for (const char* ignored : {"playerIsUnderAge", "closeGameEndFrame", "getHighGradeAccount"})
        RegisterMethod(ignored, [] {});
    for (const char* ignored : {"showPromptText", "getBillingGold"})
        RegisterMessage(ignored, [](const std::string&) {});
}

void CallAndroid::OnDestroy() { engine::Registered<CallAndroid>::Withdraw(this); }

void CallAndroid::CallHost(const std::string& method, bool guarded) {
    HostBridge* host = HostBridge::Current();
    if (host && host->CallStatic(method)) return;
    const std::string text = "host call " + method + " failed: " + (host ? "the host has no such method" : "no host");
    if (guarded)
        engine::Log::Error(text);
    else
        engine::Log::Warning(text);
}

// Each way of logging in expects the host to report one account.
void CallAndroid::Call_Login() {
    loginPending_ = true;
    loginAsked_ = true;
    CallHost("showPrivicePrompt", true);
}
void CallAndroid::loginByQQ() {
    loginPending_ = true;
    loginAsked_ = true;
    CallHost("loginByQQ", false);
}
void CallAndroid::loginByWX() {
    loginPending_ = true;
    loginAsked_ = true;
    CallHost("loginByWX", false);
}
void CallAndroid::showMore() { CallHost("showOppoMoreGame", false); }
void CallAndroid::showVideoForAndroid(GameEvent<> callBack, int nRewardType) {
    videoCallBack.Set(std::move(callBack));
    rewardType = nRewardType;
    CallHost("showVideo", true);
}

void CallAndroid::Call_AppQuit() {
    engine::Log::Info("log_mrk the game quits; the host saves and closes it");
    CallHost("exitGame", false);
}

bool CallAndroid::HeardAfterLogin(const char* method, const std::string& text) const {
    if (loginAsked_) return true;
    PendingAnswers::LogUnasked("CallAndroid", method, text);
    return false;
}

void CallAndroid::getPlatformID(const std::string& strPlatformID) {
    if (!HeardAfterLogin("getPlatformID", strPlatformID)) return;
    GameSave::Instance().m_strPlatformID = strPlatformID;
}

// An account counts only as the answer to a login the game asked for: before the player has
// accepted the agreement the game asks for none, and a second report changes nothing.
void CallAndroid::getPlayerAccount(const std::string& strMyAccountID) {
    if (!loginPending_) {
        PendingAnswers::LogUnasked("CallAndroid", "getPlayerAccount", strMyAccountID);
        return;
    }
    loginPending_ = false;
    GameSave& save = GameSave::Instance();
    save.m_strAccountID = strMyAccountID;
    engine::Log::Info("strMyAccountID get is " + engine::Quoted(strMyAccountID) + ", m_strAccountID is " +
                      engine::Quoted(save.m_strAccountID));
    onLoginReported.Invoke();
}

void CallAndroid::setMyAge(const std::string& myAge) {
    if (!HeardAfterLogin("setMyAge", myAge)) return;
    const std::optional<int> age = engine::ParseNumber<int>(myAge);
    if (!age) {
        engine::Log::Warning("setMyAge: " + engine::Quoted(myAge) + " is not an age; keeping " +
                             std::to_string(CurrentPlayer::Ins().UserAge));
        return;
    }
    CurrentPlayer::Ins().UserAge = *age;
    engine::Log::Info("setMyAge is go");
    onAgeReported.Invoke();
}

void CallAndroid::showYybLoginBtn() {
    if (!HeardAfterLogin("showYybLoginBtn")) return;
    onShowYybLogin.Invoke();
}

void CallAndroid::hideYybLoginBtn() {
    if (!HeardAfterLogin("hideYybLoginBtn")) return;
    onHideYybLogin.Invoke();
}

// A video pays once: the host's second completion, or one for a video nobody asked for, finds
// no callback.
void CallAndroid::watchVideoComplete() {
    if (!videoCallBack.IsSet()) {
        PendingAnswers::LogUnasked("CallAndroid", "watchVideoComplete");
        return;
    }
    videoCallBack.Fire();
}

void CallAndroid::CallBackCancelPay() { Invoke("Invoke_CallBackCancelPay", 6.0f); }
