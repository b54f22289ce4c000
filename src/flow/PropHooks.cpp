#include "flow/PropHooks.h"

#if __has_include("props/PropManager.h")
#include "props/PropManager.h"
#define LINEUP_HAS_PROP_BAR 1
#endif

namespace PropHooks {

#ifdef LINEUP_HAS_PROP_BAR
namespace {
template <class P = PropManager>
P* Bar() {
    if constexpr (requires { P::Instance(); })
        return P::Instance();
    else
        return P::instance;
}
}  // namespace

bool Exists() { return Bar() != nullptr; }
Armed ArmedProps() {
    Armed armed;
    if (auto* bar = Bar()) {
        armed.ballProp = bar->isBallProp;
        armed.moveBallProp = bar->isMoveBallProp;
        armed.changeProp = bar->isChangeProp;
        armed.palletProp = bar->isPalletProp;
    }
    return armed;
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
    if (auto* bar = Bar()) bar->SetText(show, hide);
}
void SetTempPropCount(const std::vector<int>& counts) {
    if (auto* bar = Bar()) bar->SetTempPropCount(counts);
}
std::vector<int> GetTempPropCount() {
    auto* bar = Bar();
    if (!bar) return {0, 0, 0};
    auto counts = bar->GetTempPropCount();
    return std::vector<int>(counts.begin(), counts.end());
}
void UseTemporary(int index) {
    if (auto* bar = Bar()) bar->UseTemporary(index);
}
#else
bool Exists() { return false; }
Armed ArmedProps() { return {}; }
void SetPauseNode(bool) {}
void InitProp() {}
void InitPropTween() {}
void SetText(GameEvent<std::string>, GameEvent<>) {}
void SetTempPropCount(const std::vector<int>&) {}
// Without a prop bar the counts stay what the saved round holds: nothing is lost by saving.
std::vector<int> GetTempPropCount() { return {}; }
void UseTemporary(int) {}
#endif

}  // namespace PropHooks
