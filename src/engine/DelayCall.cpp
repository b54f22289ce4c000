#include "engine/DelayCall.h"

#include "engine/Log.h"
#include "engine/Registered.h"
#include "engine/Routine.h"

UseForDelayTime* UseForDelayTime::Instance() { return engine::Registered<UseForDelayTime>::Get(); }

void UseForDelayTime::Awake() { engine::Registered<UseForDelayTime>::Replace(this); }

void UseForDelayTime::OnDestroy() { engine::Registered<UseForDelayTime>::Withdraw(this); }

namespace Common {
namespace {
// Parameters are taken by value: they live in the routine's frame for as long as it runs.
engine::Routine Repeat(float seconds, std::function<void()> callback) {
    while (true) {
        // Waiting zero seconds would not suspend at all and never give the frame back.
        if (seconds > 0)
            co_await engine::Wait{seconds};
        else
            co_await engine::NextFrame{};
        if (callback) callback();
    }
}
}  // namespace

DelayHandle::operator bool() const {
    engine::Behaviour* owner = host.get();
    return id != 0 && owner && owner->IsRoutineRunning(id);
}

engine::Behaviour* DelayCall::Context() {
    if (engine::Behaviour* current = context.get(); current && current->isActiveAndEnabled()) return current;
    context = UseForDelayTime::Instance();
    return context.get();
}

DelayHandle DelayCall::Interval(int milliseconds, std::function<void()> callback) {
    engine::Behaviour* owner = Context();
    if (!owner) {
        engine::Log::Warning("DelayCall::Interval: no UseForDelayTime object in the scene; the call never runs");
        return {};
    }
    const float seconds = milliseconds > 0 ? static_cast<float>(milliseconds) / 1000.0f : 0.0f;
    const engine::RoutineId id = owner->StartRoutine(Repeat(seconds, std::move(callback)));
    return id != 0 ? DelayHandle{owner, id} : DelayHandle{};
}

void DelayCall::Stop(const DelayHandle& delayCor) {
    if (delayCor.id == 0) return;
    // Stopped where it was started: the context may have changed since.
    if (engine::Behaviour* owner = delayCor.host.get()) owner->StopRoutine(delayCor.id);
}

}  // namespace Common
