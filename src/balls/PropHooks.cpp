#include "balls/PropHooks.h"

#include "engine/Registered.h"

namespace PropHooks {
namespace {
PropBar* Bar() { return engine::Registered<PropBar>::Get(); }
}  // namespace

bool Exists() { return Bar() != nullptr; }

Armed ArmedProps() {
    auto* bar = Bar();
    return bar ? bar->ArmedProps() : Armed{};
}
void SetPauseNode(bool accept) {
    if (auto* bar = Bar()) bar->SetPauseNode(accept);
}
void InitProp() {
    if (auto* bar = Bar()) bar->InitProp();
}
void InitPropTween() {
    if (auto* bar = Bar()) bar->InitPropTween();
}
void SetText(GameEvent<std::string> show, GameEvent<> hide) {
    if (auto* bar = Bar()) bar->SetText(std::move(show), std::move(hide));
}
void SetTempPropCount(const std::vector<int>& counts) {
    if (auto* bar = Bar()) bar->SetTempPropCount(counts);
}
// Without a prop bar no counts are offered; the round keeps its own all the same.
std::vector<int> GetTempPropCount() {
    auto* bar = Bar();
    return bar ? bar->GetTempPropCount() : std::vector<int>{};
}
void UseTemporary(int index) {
    if (auto* bar = Bar()) bar->UseTemporary(index);
}
void UpdatePropCount() {
    if (auto* bar = Bar()) bar->UpdatePropCount();
}
void TriggerPaletteProp(Ball* ball) {
    if (auto* bar = Bar(); bar && ball) bar->OpenPalette(ball);
}

}  // namespace PropHooks
