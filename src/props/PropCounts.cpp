// The counts of the freeze, swap and palette props and their labels on the bar.
#include <algorithm>
#include <string>

#include "board/RoundDraws.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "persist/GameLimits.h"
#include "props/PropManager.h"

namespace {
bool ValidIndex(int index, const char* operation) {
    if (index >= 0 && index < 3) return true;
    engine::Log::Warning(std::string("PropManager::") + operation + ": no counted prop " + std::to_string(index));
    return false;
}

// A prop with uses wears the red badge that draws the eye; one with none a quiet grey one.
void ShowCountBadge(engine::Text& count, int32_t uses) {
    count.SetText(std::to_string(uses));
    count.outlineColor = uses > 0 ? engine::Color::FromHex("#9E1E2E") : engine::Color::FromHex("#6F6A8C");
    engine::Node* badge = count.node()->parent();
    if (auto* image = badge ? badge->GetComponent<engine::Image>() : nullptr)
        image->SetSprite(uses > 0 ? "Sprites/Prop/badge" : "Sprites/Prop/badge_empty");
}
}  // namespace

void PropManager::UpdatePropCount() {
    for (size_t i = 0; i < TempProp.size(); ++i)
        if (TempProp[i]) ShowCountBadge(*TempProp[i], TempPropCount[i]);
}

void PropManager::AddedTemporary(int count) {
    for (int i = 0; i < count; ++i) {
        int32_t& gained = TempPropCount[static_cast<size_t>(RoundDraws::Range(0, 9) % 3)];
        gained = GameLimits::AddWithin(gained, 1, GameLimits::kMaxPropCount);
    }
    UpdatePropCount();
}

void PropManager::AddedTemporary(int index, int count) {
    if (!ValidIndex(index, "AddedTemporary")) return;
    int32_t& gained = TempPropCount[static_cast<size_t>(index)];
    gained = GameLimits::AddWithin(gained, count, GameLimits::kMaxPropCount);
    UpdatePropCount();
}

void PropManager::UseTemporary(int index) {
    if (!ValidIndex(index, "UseTemporary")) return;
    int32_t& count = TempPropCount[static_cast<size_t>(index)];
    // The handlers check the count before arming; a count never goes below nothing.
    if (count <= 0) {
        engine::Log::Warning("PropManager::UseTemporary: prop " + std::to_string(index) + " has none left");
        return;
    }
    count -= 1;
    UpdatePropCount();
}

std::vector<int> PropManager::GetTempPropCount() const {
    return std::vector<int>(TempPropCount.begin(), TempPropCount.end());
}

void PropManager::SetTempPropCount(const std::vector<int>& list) {
    if (list.size() > TempPropCount.size())
        engine::Log::Warning("PropManager::SetTempPropCount: " + std::to_string(list.size()) +
                             " counts for three props; the rest is left out");
    for (size_t i = 0; i < list.size() && i < TempPropCount.size(); ++i) {
        if (list[i] < 0) {
            engine::Log::Warning("PropManager::SetTempPropCount: count " + std::to_string(list[i]) + " kept at " +
                                 std::to_string(TempPropCount[i]));
            continue;
        }
        TempPropCount[i] = std::min(list[i], GameLimits::kMaxPropCount);  // a reward on a full count is kept at the top
    }
    UpdatePropCount();
}
