#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameEvent.h"

// The platform's parts by their names from the game's first builds, which the hosts' method
// names keep: CallAndroid the phone host's bridge, MacGetParam the remote parameters,
// MiniGameADSDK the chat host's adverts and settings (Wx… its calls), QXAdAggregate and
// QXAG… the advertising service, GameCenterManager the leaderboards, Yyb… an app store's
// own sign-in button.
//
// The game's side of the host bridge: calls the host by method name and receives the
// host's calls by method name on its own scene object.
class CallAndroid : public engine::Behaviour {
public:
    static CallAndroid* Instance();

    void Call_Login();
    void callAndroidLogin() { Call_Login(); }
    void loginByQQ();
    void loginByWX();
    void showVideoForAndroid(GameEvent<> callBack, int nRewardType);
    void showMore();
    void Call_AppQuit();

    // What the host reported, for the screens above the bridge, which it does not name: a
    // screen connects when it opens, with itself as the owner, so a report that comes after
    // it closed reaches no one.
    GameEvent<> onLoginReported;  // the player's account arrived: signed in
    GameEvent<> onAgeReported;    // the player's age arrived
    GameEvent<> onShowYybLogin;   // the host offers its own sign-in button
    GameEvent<> onHideYybLogin;

    // The host's calls
    void getPlatformID(const std::string& strPlatformID);
    void getPlayerAccount(const std::string& strMyAccountID);
    void setMyAge(const std::string& myAge);
    void showYybLoginBtn();
    void hideYybLoginBtn();
    void watchVideoComplete();
    void CallBackCancelPay();

    bool LoginPending() const { return loginPending_; }
    bool LoginAsked() const { return loginAsked_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void CallHost(const std::string& method, bool guarded);
    OneShotSlot<> videoCallBack;
    int rewardType = 0;
    bool loginPending_ = false;  // a login was asked for and its account has not come
    // A login was asked for in this run: only then does the host's word on the platform, the
    // age or its own sign-in buttons count. Those are facts the host may repeat, not answers
    // that pay, so a repeat is heard again and changes nothing new.
    bool loginAsked_ = false;
    bool HeardAfterLogin(const char* method, const std::string& text = {}) const;
};
