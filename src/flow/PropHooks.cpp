#include "flow/PropHooks.h"

#include "props/PropManager.h"
#include "props/UI_PalettePanel.h"

namespace PropHooks {

bool Exists() { return PropManager::Instance() != nullptr; }

Armed ArmedProps() {
    Armed armed;
    if (auto* bar = PropManager::Instance()) {
        armed.ballProp = bar->isBallProp;
        armed.moveBallProp = bar->isMoveBallProp;
        armed.changeProp = bar->isChangeProp;
        armed.palletProp = bar->isPalletProp;
    }
    return armed;
}
void SetPauseNode(bool accept) {
    if (auto* bar = PropManager::Instance()) bar->SetPauseNode(accept);
}
void InitProp() {
    if (auto* bar = PropManager::Instance()) bar->InitProp();
}
void InitPropTween() {
    if (auto* bar = PropManager::Instance()) bar->InitPropTween();
}
void SetText(GameEvent<std::string> show, GameEvent<> hide) {
    if (auto* bar = PropManager::Instance()) bar->SetText(std::move(show), std::move(hide));
}
void SetTempPropCount(const std::vector<int>& counts) {
    if (auto* bar = PropManager::Instance()) bar->SetTempPropCount(counts);
}
// Without a prop bar the counts stay what the saved round holds: nothing is lost by saving.
std::vector<int> GetTempPropCount() {
    auto* bar = PropManager::Instance();
    return bar ? bar->GetTempPropCount() : std::vector<int>{};
}
void UseTemporary(int index) {
    if (auto* bar = PropManager::Instance()) bar->UseTemporary(index);
}
void TriggerPaletteProp(Ball* ball) {
    if (ball) UI_PalettePanel::OpenFor(ball);
}

}  // namespace PropHooks
