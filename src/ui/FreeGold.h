#pragma once
#include <functional>
#include <string>

class AUIBase;

// The free gold offered on the round's screens: a few coins for a reward video, at most once
// in three minutes. The cool-down is shared with the lobby through GameSave::g_lastShareTime.
namespace FreeGold {

constexpr int kAmount = 5;
constexpr int kCoolDownMinutes = 3;

// True while fewer than three whole minutes have passed since the last request or reward.
bool InCoolDown();

// Asks the host for the reward video unless the cool-down runs (then false). The cool-down
// starts with the request, so a video that never completes still counts. On completion the
// reward dialog opens on the layer of `owner`; taking it adds kAmount × its multiplier gold
// and then runs `goldChanged` (skipped once `owner` is gone; the gold is added anyway).
bool Request(AUIBase& owner, std::function<void()> goldChanged);

// Whole seconds until the offer returns, 0 once the cool-down is over.
int SecondsLeft();

// The host's "RewardGold" answer to the video of a round's screen: its flag is a decimal
// number, 0 when the video was not watched to the end. Any other number pays kAmount gold;
// answers whether it did. A flag that is no number is logged and counts as 0.
bool PayRewardFlag(const std::string& flag);

}  // namespace FreeGold
