#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"

// The scene object that hosts delayed calls started from code that has no object of its own
// (see Common::DelayCall). The newest one created is the host.
class UseForDelayTime : public engine::Behaviour {
public:
    static UseForDelayTime* Instance();
    void Awake() override;
    void OnDestroy() override;
};

namespace Common {

// Names one repeating call: the object it runs on and its routine there. Once that object
// is gone the handle reads empty, so stopping it late is harmless.
struct DelayHandle {
    engine::Ref<engine::Behaviour> host;
    engine::RoutineId id = 0;

    // True while the call is still repeating.
    explicit operator bool() const;
};

// Repeating calls that need no routine of the caller's own: a screen's countdown keeps
// ticking on the host object and stops when the screen stops it. A call keeps to its period
// (the n-th call is due n periods after it was scheduled, however late the frames come), and
// the calls that fall due in one frame are made in the order they fall due, those due at the
// same moment in the order they were scheduled, whichever objects they run on.
class DelayCall {
public:
    // The object the calls run on; when unset or switched off, the UseForDelayTime object.
    static inline engine::Ref<engine::Behaviour> context;
    static engine::Behaviour* Context();

    // Calls callback every milliseconds of game time, the first time one period from now.
    // A period of 0 (or less) calls it once per frame, from the next frame on.
    static DelayHandle Interval(int milliseconds, std::function<void()> callback);
    // The same on an object of the caller's: the calls end when it is switched off or goes.
    static DelayHandle Interval(engine::Behaviour& host, int milliseconds, std::function<void()> callback);
    // Ends the call; an empty handle is ignored.
    static void Stop(const DelayHandle& delayCor);
};

}  // namespace Common
