// The counts of the freeze, swap and palette props and their labels on the bar.
#include <algorithm>
#include <string>

#include "board/Round.h"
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
        if (TempProp[i]) ShowCountBadge(*TempProp[i], TempPropCount(static_cast<int>(i)));
}

int32_t PropManager::TempPropCount(int index) const {
    const auto& counts = Round::Instance().State().tempProps;
    return index >= 0 && index < static_cast<int>(counts.size()) ? counts[static_cast<size_t>(index)] : 0;
}

void PropManager::AddedTemporary(int count) {
    for (int i = 0; i < count; ++i) {
        const int index = RoundDraws::Range(0, 9) % 3;
        Round::Instance().SetTempProp(static_cast<size_t>(index),
                                      GameLimits::AddWithin(TempPropCount(index), 1, GameLimits::kMaxPropCount));
    }
    UpdatePropCount();
}

void PropManager::AddedTemporary(int index, int count) {
    if (!ValidIndex(index, "AddedTemporary")) return;
    Round::Instance().SetTempProp(static_cast<size_t>(index),
                                  GameLimits::AddWithin(TempPropCount(index), count, GameLimits::kMaxPropCount));
    UpdatePropCount();
}

void PropManager::UseTemporary(int index) {
    if (!ValidIndex(index, "UseTemporary")) return;
    const int32_t count = TempPropCount(index);
    // The handlers check the count before arming; a count never goes below nothing.
    if (count <= 0) {
        engine::Log::Warning("PropManager::UseTemporary: prop " + std::to_string(index) + " has none left");
        return;
    }
    Round::Instance().SetTempProp(static_cast<size_t>(index), count - 1);
    UpdatePropCount();
}

std::vector<int> PropManager::GetTempPropCount() const {
    const auto& counts = Round::Instance().State().tempProps;
    return std::vector<int>(counts.begin(), counts.end());
}

void PropManager::SetTempPropCount(const std::vector<int>& list) {
    constexpr size_t kCounted = RoundState::kTempProps;
    if (list.size() > kCounted)
        engine::Log::Warning("PropManager::SetTempPropCount: " + std::to_string(list.size()) +
                             " counts for three props; the rest is left out");
    for (size_t i = 0; i < list.size() && i < kCounted; ++i) {
        if (list[i] < 0) {
            engine::Log::Warning("PropManager::SetTempPropCount: count " + std::to_string(list[i]) + " kept at " +
                                 std::to_string(TempPropCount(static_cast<int>(i))));
            continue;
        }
        // A reward on a full count is kept at the top.
        Round::Instance().SetTempProp(i, std::min(list[i], GameLimits::kMaxPropCount));
    }
    UpdatePropCount();
}
