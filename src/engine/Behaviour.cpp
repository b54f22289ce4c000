#include "engine/Behaviour.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {
namespace {
RoutineId NextRoutineId() {
    static RoutineId next = 0;
    return ++next;
}
}  // namespace

Behaviour::~Behaviour() { routines_.clear(); }

void Behaviour::RegisterMethod(const std::string& name, std::function<void()> method) {
    methods_[name] = [method = std::move(method)](const std::string&) { method(); };
}

void Behaviour::RegisterMessage(const std::string& name, std::function<void(const std::string&)> method) {
    methods_[name] = std::move(method);
}

bool Behaviour::CallMethod(const std::string& name, const std::string& argument) {
    auto it = methods_.find(name);
    if (it == methods_.end()) return false;
    auto method = it->second;  // a copy: the method may re-register itself
    method(argument);
    return true;
}

void Behaviour::Invoke(const std::string& method, float seconds) { InvokeRepeating(method, seconds, 0); }

void Behaviour::InvokeRepeating(const std::string& method, float seconds, float interval) {
    if (!IsAlive()) return;
    if (!HasMethod(method)) {
        Log::Warning("Invoke: no method named " + method);
        return;
    }
    if (auto* scene = Scene::Current()) scene->AddInvoke(this, method, Time::time() + seconds, interval);
}

void Behaviour::CancelInvoke(const std::string& method) {
    if (auto* scene = Scene::Current()) scene->CancelInvokes(this, &method);
}

void Behaviour::CancelInvoke() {
    if (auto* scene = Scene::Current()) scene->CancelInvokes(this, nullptr);
}

bool Behaviour::IsInvoking(const std::string& method) const {
    auto* scene = Scene::Current();
    return scene && scene->HasInvoke(this, method);
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    if (!IsAlive() || !node() || !node()->activeInHierarchy()) {
        Log::Warning("StartRoutine on an inactive object is ignored");
        return 0;
    }
    auto running = std::make_unique<RunningRoutine>(RunningRoutine{NextRoutineId(), std::move(routine), false});
    const RoutineId id = running->id;
    RunningRoutine* raw = running.get();
    routines_.push_back(std::move(running));
    if (auto* scene = Scene::Current()) scene->TrackRoutines(this);
    // The first run happens now, up to the routine's first wait.
    const bool wasStepping = stepping_;
    stepping_ = true;
    raw->routine.Step(false);
    stepping_ = wasStepping;
    return id;
}

void Behaviour::StopRoutine(RoutineId id) {
    for (auto& running : routines_)
        if (running->id == id) running->stopped = true;
    if (!stepping_) std::erase_if(routines_, [](auto& r) { return r->stopped; });
}

void Behaviour::StopAllRoutines() {
    for (auto& running : routines_) running->stopped = true;
    if (!stepping_) routines_.clear();
}

bool Behaviour::IsRoutineRunning(RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [id](auto& r) { return r->id == id && !r->stopped && !r->routine.done(); });
}

WakeUp Behaviour::NextRoutineWakeUp() const {
    WakeUp earliest = WakeUp::Never();
    for (auto& running : routines_)
        if (!running->stopped) earliest = WakeUp::Earliest(earliest, running->routine.NextWakeUp());
    return earliest;
}

void Behaviour::StepRoutines(bool endOfFrame) {
    if (stepping_) return;
    stepping_ = true;
    // Routines started while stepping are appended and were already run once; step only
    // those that existed when the pass began.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        RunningRoutine* running = routines_[i].get();
        if (running->stopped) continue;
        if (!running->routine.Step(endOfFrame)) running->stopped = true;
        if (!IsAlive()) break;
    }
    stepping_ = false;
    std::erase_if(routines_, [](auto& r) { return r->stopped; });
}

void Behaviour::OnActivated() {
    if (!awoken_) {
        awoken_ = true;
        Awake();
    }
    if (IsAlive() && enabled()) OnEnable();
}

void Behaviour::OnDeactivated() {
    if (enabled()) OnDisable();
    StopAllRoutines();  // like a deactivated object's routines, they do not come back
}

void Behaviour::OnDestroying() {
    if (awoken_) OnDestroy();
    StopAllRoutines();
    CancelInvoke();
}

}  // namespace engine
