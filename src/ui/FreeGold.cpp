#include "ui/FreeGold.h"

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ParseNumber.h"
#include "engine/Quoted.h"
#include "persist/GameSave.h"
#include "platform/CallAndroid.h"
#include "ui/AUIBase.h"
#include "ui/UIManager.h"
#include "ui/UI_Reward.h"

namespace FreeGold {

bool InCoolDown() {
    // The absolute difference: a wall clock set back must not lock the offer for days.
    int64_t seconds = engine::Clock::Now().SecondsSince(GameSave::Instance().g_lastShareTime);
    if (seconds < 0) seconds = -seconds;
    const engine::TimeSpanParts since = engine::TimeSpanParts::Of(seconds);
    return since.days == 0 && since.hours == 0 && since.minutes < kCoolDownMinutes;
}

namespace {
void ShowReward(const engine::Ref<AUIBase>& owner, const std::function<void()>& goldChanged) {
    auto* reward = UIManager::OpenOnTop<UI_Reward>("UI_Reward");
    if (!reward) {
        // The video was watched: pay the plain reward rather than nothing.
        engine::Log::Warning("UI_Reward cannot be opened; paying the free gold directly");
        GameSave& save = GameSave::Instance();
        save.AddGold(kAmount);
        if (owner && goldChanged) goldChanged();
        return;
    }
    // Over a screen on the upper layer (the pause screen) the dialog must sit on that layer.
    if (owner && owner->node()->parent() && reward->node()->parent() != owner->node()->parent()) {
        reward->node()->SetParent(owner->node()->parent());
        reward->node()->SetAsLastSibling();
    }
    reward->SetCallBack(GameEvent<int>([owner, goldChanged](int multiplier) {
                            GameSave& save = GameSave::Instance();
                            save.AddGold(kAmount * multiplier);
                            if (owner && goldChanged) goldChanged();
                        }),
                        kAmount);
}
}  // namespace

bool Request(AUIBase& owner, std::function<void()> goldChanged) {
    if (InCoolDown()) return false;
    auto* bridge = CallAndroid::Instance();
    if (!bridge) {
        engine::Log::Warning("free gold: no host bridge to show the reward video");
        return false;
    }
    GameSave::Instance().g_lastShareTime = engine::Clock::Now();
    engine::Ref<AUIBase> self(&owner);
    bridge->showVideoForAndroid(GameEvent<>::Bind(&owner,
                                                  [self, goldChanged = std::move(goldChanged)] {
                                                      ShowReward(self, goldChanged);
                                                      if (self && goldChanged) goldChanged();
                                                  }),
                                0);
    return true;
}

bool PayRewardFlag(const std::string& flag) {
    const std::optional<int> value = engine::ParseNumber<int>(flag);
    if (!value) engine::Log::Warning("RewardGold: flag " + engine::Quoted(flag) + " is no number; taking it as 0");
    if (value.value_or(0) == 0) {
        engine::Log::Info("reward video not watched to the end; no gold");
        return false;
    }
    GameSave::Instance().AddGold(kAmount);
    return true;
}

int SecondsLeft() {
    if (!InCoolDown()) return 0;
    int64_t seconds = engine::Clock::Now().SecondsSince(GameSave::Instance().g_lastShareTime);
    if (seconds < 0) seconds = -seconds;
    return static_cast<int>(kCoolDownMinutes * 60 - seconds);
}

}  // namespace FreeGold
