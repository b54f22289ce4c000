#pragma once
#include "engine/GameEvent.h"
#include "ui/AUIBase.h"
#include "ui/RowLayout.h"

namespace engine {
class Text;
}

// "You got it": shows an amount to take as it is or, after a reward video, doubled.
class UI_Reward : public AUIBase {
public:
    engine::Node* btn_close = nullptr;
    engine::Node* btn_getReward = nullptr;
    engine::Node* btn_video = nullptr;
    engine::Node* spr_video = nullptr;
    engine::Node* spr_share = nullptr;
    engine::Text* text_getPropCount = nullptr;

    GameEvent<int> gerReward;  // receives the multiplier: 1, or 2 after the video
    GameEvent<> OnClosePanel;
    int rewardCount = 0;

    void SetCallBack(GameEvent<int> callBack, int nShowCount);
    void SetEvent(GameEvent<> closePanel) { OnClosePanel = std::move(closePanel); }
    void GetReward();
    void WatchVideo();
    // The reward video was watched to its end.
    void VideoComplete();
    void Close() override;
    int multiplier() const { return multiplier_; }

    void Awake() override;

private:
    int multiplier_ = 1;
    RowLayout actions_;  // the doubling video over the take button
};
