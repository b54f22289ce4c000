#include "engine/DelayCall.h"

#include <memory>
#include <vector>

#include "engine/Log.h"
#include "engine/Registered.h"
#include "engine/Routine.h"
#include "engine/Time.h"

UseForDelayTime* UseForDelayTime::Instance() { return engine::Registered<UseForDelayTime>::Get(); }

void UseForDelayTime::Awake() { engine::Registered<UseForDelayTime>::Replace(this); }

void UseForDelayTime::OnDestroy() { engine::Registered<UseForDelayTime>::Withdraw(this); }

namespace Common {
namespace {
// A long stall (a debugger, a suspended laptop) runs a call at most this often in one frame;
// then it goes on one period after the frame.
constexpr int kMostCallsInOneFrame = 8;

// One repeating call. Its routine on the host keeps it alive and wakes the frame it falls due
// in; the call itself is made from the schedule, so that all calls due in one frame run in
// the order they fall due, whichever host and routine they belong to.
struct Repeating {
    engine::Ref<engine::Behaviour> host;
    engine::RoutineId id = 0;
    std::function<void()> callback;
    int milliseconds = 0;  // 0: once a frame
    double start = 0;      // game time of the first period's beginning
    long calls = 0;        // periods over since start
    long order = 0;        // when it was scheduled, among all
    long frame = 0;        // the frame it last ran in (once a frame), or that counts `inFrame`
    int inFrame = 0;       // calls made in that frame

    double Due() const { return start + static_cast<double>(calls) * milliseconds / 1000.0; }
    bool Running() const {
        engine::Behaviour* owner = host.get();
        return id != 0 && owner && owner->IsRoutineRunning(id);
    }
    bool IsDue(double now) const { return milliseconds > 0 ? Due() <= now : engine::Time::frameCount() > frame; }
};

// Every call scheduled and not yet gone, oldest first. Each is owned by its routine, so a
// call ends with its host and the schedule only forgets it.
std::vector<std::weak_ptr<Repeating>>& Schedule() {
    static std::vector<std::weak_ptr<Repeating>> schedule;
    return schedule;
}

// Makes every call that is due by now, earliest due first and, at the same moment, the one
// scheduled first. A call scheduled meanwhile is due a period after this frame at the
// earliest; one stopped meanwhile is not made.
void RunDueCalls() {
    static bool running = false;
    if (running) return;
    running = true;
    // The same slack as a routine's wait, so that the frame a routine wakes in finds it due.
    const double now = engine::Time::time() + 1e-9;
    const long frame = engine::Time::frameCount();
    while (true) {
        std::shared_ptr<Repeating> next;
        for (const std::weak_ptr<Repeating>& weak : Schedule()) {
            std::shared_ptr<Repeating> call = weak.lock();
            if (!call || !call->Running() || !call->IsDue(now)) continue;
            if (!next || call->Due() < next->Due() || (call->Due() == next->Due() && call->order < next->order))
                next = std::move(call);
        }
        if (!next) break;
        if (next->frame != frame) next->inFrame = 0;
        next->frame = frame;
        ++next->calls;
        // A call made once a frame falls due again the frame after this one.
        if (next->milliseconds == 0) next->start = engine::Time::time();
        if (++next->inFrame == kMostCallsInOneFrame && next->milliseconds > 0) {
            next->start = engine::Time::time();
            next->calls = 1;
        }
        if (next->callback) next->callback();
    }
    std::erase_if(Schedule(), [](const std::weak_ptr<Repeating>& weak) { return weak.expired(); });
    running = false;
}

// Waits until the call is due, then makes every call due by then.
struct UntilDue {
    const Repeating& call;
    bool await_ready() const noexcept { return false; }
    void await_suspend(engine::Routine::Handle handle) const noexcept {
        if (call.milliseconds > 0)
            handle.promise().wake = {engine::WakeCondition::Kind::GameTime, call.Due(), 0, {}};
        else
            handle.promise().wake = {engine::WakeCondition::Kind::NextFrame, 0, engine::Time::frameCount(), {}};
    }
    void await_resume() const noexcept {}
};

// The parameter is taken by value: it lives in the routine's frame for as long as it runs.
engine::Routine KeepDue(std::shared_ptr<Repeating> call) {
    while (true) {
        co_await UntilDue{*call};
        RunDueCalls();
    }
}

long NextOrder() {
    static long order = 0;
    return ++order;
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
    return Interval(*owner, milliseconds, std::move(callback));
}

DelayHandle DelayCall::Interval(engine::Behaviour& host, int milliseconds, std::function<void()> callback) {
    auto call = std::make_shared<Repeating>();
    call->host = &host;
    call->callback = std::move(callback);
    call->milliseconds = milliseconds > 0 ? milliseconds : 0;
    call->start = engine::Time::time();
    call->calls = 1;  // the first call comes one period from now
    call->order = NextOrder();
    call->frame = engine::Time::frameCount();
    const std::weak_ptr<Repeating> scheduled = call;
    call->id = host.StartRoutine(KeepDue(call));
    if (call->id == 0) return {};
    Schedule().push_back(scheduled);
    return DelayHandle{&host, call->id};
}

void DelayCall::Stop(const DelayHandle& delayCor) {
    if (delayCor.id == 0) return;
    // Stopped where it was started: the context may have changed since.
    if (engine::Behaviour* owner = delayCor.host.get()) owner->StopRoutine(delayCor.id);
}

}  // namespace Common
