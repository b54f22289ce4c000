#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/GameEvent.h"
#include "platform/PendingAnswers.h"

// The game's share and rewarded-video module for the chat application's mini-game host
// (ChatHost). A share counts as done when the player comes back to the game more than three
// seconds after the share sheet opened; coming back sooner means the sheet was dismissed. A
// device with a share sheet of its own (a phone's browser) shares there instead, and its sheet
// tells whether the share went out or was cancelled.
// Every answer of the host is checked against what the game asked, and pays once.
class MiniGameADSDK : public engine::Behaviour {
public:
    static MiniGameADSDK* Instance();

    static constexpr int64_t kShareSeconds = 3;

    OneShotSlot<> shareSuccessCallback;
    bool m_bIsShare = false;
    static inline std::string static_shareImgUrl;
    static inline std::string static_shareText;
    static inline std::string static_shareTopRightText;
    std::vector<std::string> list_shareImgUrl;
    std::vector<std::string> list_shareImgID;
    std::vector<std::string> list_shareRightTopUrl;
    std::string WXBannderID, WXVideoID;
    OneShotSlot<> WxRewardedVideoCloseCallback;

    void ShareToFriend(GameEvent<> SuccessBack, const GameEvent<>& FailBack);
    // Shares a message of the game's own instead of a title picked from the share texts (a
    // challenge's title names its code); a device's sheet sends the game's address with
    // `linkFragment` after its #, which opens the game on it. The same counting as any share.
    void ShareMessage(const std::string& title, const std::string& linkFragment, GameEvent<> SuccessBack);
    void callShareSuccess();
    // Gives the host's share menu a picture and a title, picked from the remote parameters.
    void randRightTopShare();
    // Shows the host's rewarded video; WxRewardedVideoCloseCallback runs when it played to its end.
    void ShowRewardedVideo_WX();
    void ShowRewardedVideo(const GameEvent<>& /*callback*/) {}
    void ShowBanner() {}
    void CloseBanner() {}
    void LoadBanner_WX(bool /*autoShow*/) {}
    void ShowBanner_WX() {}
    void CloseBanner_WX() {}

    // The friend-ranking permission: the screen that asks connects to the results, with itself
    // as the owner; the text is the host's JSON of permission scopes to granted flags.
    void GetWxSetting();
    void OpenWxSetting();
    // The host could not play its video; the game tells the player.
    GameEvent<> onRewardedVideoFailed;
    GameEvent<std::string> onWxSettingSuccess, onWxSettingFail, onWxLimitSetSuccess, onWxLimitSetFail;

    // The host's calls
    void OnShow();
    void OnRewardedVideoClose(const std::string& playedToEnd);
    void OnRewardedVideoError(const std::string& message);
    void getWxSettingSuccess(const std::string& getMsg);
    void getWxSettingFail(const std::string& getMsg);
    void getWxLimitSetSuccess(const std::string& getMsg);
    void getWxLimitSetFail(const std::string& getMsg);

    // What the last share came to: "done", "abandoned", or empty while none ended.
    const std::string& lastShareResult() const { return lastShareResult_; }
    const std::string& lastShareTitle() const { return lastShareTitle_; }
    const std::string& shareMenuTitle() const { return shareMenuTitle_; }
    const std::string& shareMenuImage() const { return shareMenuImage_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Share(const std::string& title, const std::string& linkFragment, GameEvent<> SuccessBack);
    void ShareRoutineEnded(bool shared);
    engine::Routine ShareOnDevice(std::string title, std::string linkFragment);
    engine::RoutineId deviceShare_ = 0;
    PendingAnswers pending_;
    engine::DateTime shareStartedAt_;
    std::string lastShareResult_, lastShareTitle_, shareMenuTitle_, shareMenuImage_;
};
