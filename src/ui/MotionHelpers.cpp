#include "ui/MotionHelpers.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Registered.h"
#include "engine/Widgets.h"

void zhuan2::Update(float /*deltaTime*/) {
    // Kept within one turn so a wheel left spinning for hours does not lose precision.
    node()->SetLocalRotation(std::fmod(node()->localRotation() + 1.0f, 360.0f));
}

void CheckFrame::Update(float /*deltaTime*/) {
    if (++frameCount == 2) node()->RemoveComponent(this);
}

FitCheckpoint* FitCheckpoint::Instance() { return engine::Registered<FitCheckpoint>::Get(); }

void FitCheckpoint::Awake() {
    engine::Registered<FitCheckpoint>::Replace(this);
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

void FitCheckpoint::OnDestroy() { engine::Registered<FitCheckpoint>::Withdraw(this); }
