#include "ui/UI_Reward.h"

#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "persist/GameSave.h"
#include "ui/CloseDialog.h"
#include "ui/RowLayout.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

void UI_Reward::Awake() {
    btn_close = FindNode("BG/btn_close");
    btn_getReward = FindNode("BG/btn_getReward");
    btn_video = FindNode("BG/btn_video");
    spr_video = FindNode("BG/btn_video/spr_video");
    spr_share = FindNode("BG/btn_video/spr_share");
    text_getPropCount = FindComponent<engine::Text>("BG/text_getPropCount");
    BindButton("BG/btn_close", [this] { Close(); });
    BindButton("BG/btn_getReward", [this] { GetReward(); });
    BindButton("BG/btn_video", [this] { WatchVideo(); });

    // The doubling offer is always a video; the layout's share picture stays hidden.
    if (spr_video) spr_video->SetActive(true);
    if (spr_share) spr_share->SetActive(false);
    // Only the platform with id 0 has reward videos.
    if (GameSave::Instance().PlatformId() != 0 && btn_video) btn_video->SetActive(false);
    actions_ = RowLayout({{btn_video}, {btn_getReward}});
    actions_.LayOut();
}

void UI_Reward::SetCallBack(GameEvent<int> callBack, int nShowCount) {
    gerReward = std::move(callBack);
    rewardCount = nShowCount;
    if (text_getPropCount) text_getPropCount->SetText(std::string("x").append(std::to_string(nShowCount)));
}

void UI_Reward::GetReward() {
    GameEvent<int> reward = gerReward;  // a copy: the callback may replace it
    reward.Invoke(multiplier_);
    Close();
}

void UI_Reward::WatchVideo() {
    auto* manager = UIManager::Instance();
    if (!manager) {
        engine::Log::Warning("UI_Reward: no screen manager to show the reward video");
        return;
    }
    // Bound to this screen: a video finishing after the screen closed doubles nothing.
    manager->ShowRewardVideo(GameEvent<>::Bind(this, [this] { VideoComplete(); }), 0);
}

void UI_Reward::VideoComplete() {
    if (btn_video) btn_video->SetActive(false);
    actions_.LayOut();  // the take button moves into the middle of the place they shared
    multiplier_ = 2;
    if (text_getPropCount) text_getPropCount->SetText(std::string("x").append(std::to_string(rewardCount * 2)));
}

void UI_Reward::Close() {
    const std::string name = node()->name();  // the name the screen manager opened it under
    PlayButtonSound("btn_close");
    GameEvent<> closePanel = OnClosePanel;
    closePanel.Invoke();
    CloseDialog(*this, name);
}
