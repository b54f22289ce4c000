#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {

using RoutineId = long;

// A component with the scene's lifecycle hooks, delayed calls by method name, messages by
// method name and routines. Nothing it schedules outlives it.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions do nothing; the first call tells the scene to stop calling them, so a
    // Behaviour without its own Update costs nothing per frame.
    virtual void Update(float /*deltaTime*/) { wantsUpdate_ = false; }
    virtual void FixedUpdate() { wantsFixedUpdate_ = false; }
    bool wantsUpdate() const { return wantsUpdate_; }
    bool wantsFixedUpdate() const { return wantsFixedUpdate_; }
    // When this Behaviour's Update next has something to do, so that the windowed loop can
    // sleep meanwhile: Now while it moves something, a moment for its next step (a countdown's
    // next second), Never while it only waits for input or for a call from elsewhere. The scene
    // still calls Update every frame it runs; this only lets the loop run fewer frames. The
    // default keeps the loop awake: a Behaviour with an Update of its own says when it rests.
    virtual WakeUp NextUpdate() const { return WakeUp::Now(); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Methods callable by name: delayed calls and the host's messages.
    void RegisterMethod(const std::string& name, std::function<void()> method);
    void RegisterMessage(const std::string& name, std::function<void(const std::string&)> method);
    bool HasMethod(const std::string& name) const { return methods_.count(name) > 0; }
    bool CallMethod(const std::string& name, const std::string& argument = {});

    // Delayed call of a registered method after `seconds` of game time.
    void Invoke(const std::string& method, float seconds);
    void InvokeRepeating(const std::string& method, float seconds, float interval);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;

    // Routines run up to their first wait at once, then are resumed once per frame.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;
    bool HasRoutines() const { return !routines_.empty(); }
    // The earliest moment one of its routines can go on.
    WakeUp NextRoutineWakeUp() const;

    // Internal: driven by the scene and the node.
    void StepRoutines(bool endOfFrame);
    bool started() const { return started_; }
    void MarkStarted() { started_ = true; }

    Behaviour* AsBehaviour() override { return this; }
    void OnActivated() override;
    void OnDeactivated() override;
    void OnDestroying() override;

private:
    struct RunningRoutine {
        RoutineId id;
        Routine routine;
        bool stopped = false;
    };
    std::map<std::string, std::function<void(const std::string&)>> methods_;
    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    bool awoken_ = false;
    bool wantsUpdate_ = true;
    bool wantsFixedUpdate_ = true;
    bool started_ = false;
    bool stepping_ = false;
};

}  // namespace engine
