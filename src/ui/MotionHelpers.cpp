#include "ui/MotionHelpers.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "platform/CallAndroid.h"

namespace {
engine::Ref<UseForDelayTime>& DelayHost() {
    static engine::Ref<UseForDelayTime> instance;
    return instance;
}
engine::Ref<FitCheckpoint>& Checkpoint() {
    static engine::Ref<FitCheckpoint> instance;
    return instance;
}
}  // namespace

void zhuan2::Update(float /*deltaTime*/) {
    // Kept within one turn so a wheel left spinning for hours does not lose precision.
    node()->SetLocalRotation(std::fmod(node()->localRotation() + 1.0f, 360.0f));
}

void CheckFrame::Update(float /*deltaTime*/) {
    if (++frameCount == 2) node()->RemoveComponent(this);
}

UseForDelayTime* UseForDelayTime::Instance() { return DelayHost().get(); }

void UseForDelayTime::Awake() { DelayHost() = this; }

void UseForDelayTime::OnDestroy() {
    if (DelayHost().get() == this) DelayHost() = nullptr;
}

void AndroidBackClick::Update(float /*deltaTime*/) {
    auto* scene = engine::Scene::Current();
    if (!scene || !scene->backPressedThisFrame()) return;
    engine::Log::Info("---调用返回方法---");
    if (auto* bridge = CallAndroid::Instance()) bridge->Call_AppQuit();
}

FitCheckpoint* FitCheckpoint::Instance() { return Checkpoint().get(); }

void FitCheckpoint::Awake() {
    Checkpoint() = this;
    page1 = node()->GetComponent<engine::GridLayout>();
    if (!page1) {
        engine::Log::Warning("FitCheckpoint on " + node()->name() + " has no grid to fit");
        return;
    }
    const engine::Vec2 size = node()->size();
    const float side = std::min(size.x, size.y) / kCellsPerSide;
    page1->cellSize = {side, side};
    page1->Rebuild();
}

void FitCheckpoint::OnDestroy() {
    if (Checkpoint().get() == this) Checkpoint() = nullptr;
}
