// How long the windowed loop may sleep after a frame: the scene names the earliest thing that
// is due (a delayed call, a routine's wait, a fixed step, a Behaviour's declared update) and
// "now" while something moves or changed. A loop that sleeps that long misses nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/WakeUp.h"
#include "engine/scene_fixture.h"

namespace {

using engine::Behaviour;
using engine::Node;
using engine::Routine;
using engine::Scene;
using engine::Time;
using engine::WakeUp;

constexpr double kNever = std::numeric_limits<double>::infinity();
// What passes between a case's set-up and the question: a frame of no length that starts
// what was added, then one of two fixed steps, after which Behaviours without a FixedUpdate
// of their own are no longer counted.
constexpr double kSettle = 0.04;

// A Behaviour with an Update of its own that says when it next has work.
class Declares : public Behaviour {
public:
    std::function<WakeUp()> next = [] { return WakeUp::Never(); };
    void Update(float) override {}
    WakeUp NextUpdate() const override { return next(); }
};

// Has no Update or FixedUpdate of its own; only schedules.
class Plain : public Behaviour {
public:
    Plain() {
        RegisterMethod("Ring", [this] { rings.push_back(Time::time()); });
    }
    std::vector<double> rings;
};

class Stepper : public Behaviour {
public:
    void FixedUpdate() override {}
};

Routine WaitGame(float seconds) { co_await engine::Wait{seconds}; }
Routine WaitReal(float seconds) { co_await engine::WaitRealtime{seconds}; }
Routine EveryFrame() {
    while (true) co_await engine::NextFrame{};
}
Routine WaitFlag() {
    co_await engine::WaitUntil{[] { return false; }};
}
Routine AwaitChild() { co_await WaitGame(2.0f); }
Routine Ticks(std::vector<double>* at) {
    for (int i = 0; i < 3; ++i) {
        co_await engine::Wait{1.25f};
        at->push_back(Time::time());
    }
}

using scene_test::SceneTest;
using WakeUpTest = SceneTest;

TEST_F(WakeUpTest, TheSceneNamesTheEarliestThingDue) {
    struct Case {
        const char* what;
        std::function<void(Node*)> setUp;  // on a fresh node, after one settled frame
        double expectedSeconds;            // after the settling frames
    };
    const Case cases[] = {
        {"nothing scheduled", [](Node*) {}, kNever},
        {"a Behaviour without an Update of its own", [](Node* n) { n->AddComponent<Plain>(); }, kNever},
        {"a delayed call", [](Node* n) { n->AddComponent<Plain>()->Invoke("Ring", 2.0f); }, 2.0 - kSettle},
        {"the earlier of two delayed calls",
         [](Node* n) {
             auto* plain = n->AddComponent<Plain>();
             plain->Invoke("Ring", 3.0f);
             plain->Invoke("Ring", 0.5f);
         },
         0.5 - kSettle},
        {"a cancelled delayed call",
         [](Node* n) {
             auto* plain = n->AddComponent<Plain>();
             plain->Invoke("Ring", 1.0f);
             plain->CancelInvoke("Ring");
         },
         kNever},
        {"the delayed call of a destroyed Behaviour",
         [](Node* n) {
             n->AddComponent<Plain>()->Invoke("Ring", 1.0f);
             Node::Destroy(n);
         },
         kNever},
        {"a routine waiting game time", [](Node* n) { n->AddComponent<Plain>()->StartRoutine(WaitGame(1.5f)); },
         1.5 - kSettle},
        {"a routine awaiting one that waits", [](Node* n) { n->AddComponent<Plain>()->StartRoutine(AwaitChild()); },
         2.0 - kSettle},
        {"a routine stepping every frame", [](Node* n) { n->AddComponent<Plain>()->StartRoutine(EveryFrame()); }, 0},
        {"a routine polling a condition", [](Node* n) { n->AddComponent<Plain>()->StartRoutine(WaitFlag()); }, 0},
        {"game time at half speed takes twice as long",
         [](Node* n) {
             Time::SetTimeScale(0.5f);
             n->AddComponent<Plain>()->Invoke("Ring", 1.0f);
         },
         2.0 - kSettle},
        {"stopped game time never reaches a game-time call",
         [](Node* n) {
             Time::SetTimeScale(0);
             n->AddComponent<Plain>()->Invoke("Ring", 1.0f);
         },
         kNever},
        {"stopped game time still lets real time pass",
         [](Node* n) {
             Time::SetTimeScale(0);
             auto* plain = n->AddComponent<Plain>();
             plain->Invoke("Ring", 1.0f);
             plain->StartRoutine(WaitReal(3.0f));
         },
         3.0 - kSettle},
        {"an Update that moves something",
         [](Node* n) { n->AddComponent<Declares>()->next = [] { return WakeUp::Now(); }; }, 0},
        {"an Update that declares its next step",
         [](Node* n) { n->AddComponent<Declares>()->next = [] { return WakeUp::InGameSeconds(0.75); }; }, 0.75},
        {"a switched-off Behaviour whose Update would move",
         [](Node* n) {
             auto* moving = n->AddComponent<Declares>();
             moving->next = [] { return WakeUp::Now(); };
             moving->SetEnabled(false);
         },
         kNever},
        {"a Behaviour with a fixed step: the next one", [](Node* n) { n->AddComponent<Stepper>(); }, 0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Time::Reset();
        Scene scene;
        Node* node = scene.root()->CreateChild("Thing");
        c.setUp(node);
        scene.Frame(0);
        scene.Frame(static_cast<float>(kSettle));
        const double seconds = scene.NextWakeUp().SecondsFromNow();
        if (std::isinf(c.expectedSeconds))
            EXPECT_TRUE(std::isinf(seconds)) << seconds;
        else
            EXPECT_NEAR(seconds, c.expectedSeconds, 1e-6);
    }
}

TEST_F(WakeUpTest, AFrameThatChangedTheTreeIsFollowedAtOnce) {
    auto* adder = root()->AddComponent<Declares>();
    Frames(1);
    EXPECT_TRUE(scene().NextWakeUp().IsNever());
    // A new object starts in the next frame, so that one must come now.
    adder->next = [] { return WakeUp::Never(); };
    root()->CreateChild("Added")->AddComponent<Declares>();
    EXPECT_TRUE(scene().NextWakeUp().IsNow());
    Frames(1);
    EXPECT_TRUE(scene().NextWakeUp().IsNever());
    scene().PointerDown({0, 0});
    EXPECT_TRUE(scene().NextWakeUp().IsNow()) << "input waiting for its frame";
}

// The windowed loop's way: a frame, then sleep until the scene's next wake-up (at least one
// frame's time, rounded up to whole milliseconds). Every call must land at its due time,
// without the frames of a loop that never sleeps.
TEST_F(WakeUpTest, ALoopSleepingUntilTheNextWakeUpRunsEveryCallOnTime) {
    auto* plain = root()->AddComponent<Plain>();
    std::vector<double> ticks;
    plain->Invoke("Ring", 1.0f);
    plain->InvokeRepeating("Ring", 0.5f, 0.7f);
    plain->StartRoutine(Ticks(&ticks));
    int frames = 0;
    double sleep = 0;
    do {
        scene().Frame(static_cast<float>(sleep));
        ++frames;
        const double due = scene().NextWakeUp().SecondsFromNow();
        sleep = std::ceil(std::max(1.0 / 60, due) * 1000) / 1000;
    } while (Time::time() + sleep < 3.9);
    const std::vector<double> expected = {0.5, 1.0, 1.2, 1.9, 2.6, 3.3};
    ASSERT_EQ(plain->rings.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(plain->rings[i], expected[i], 0.002) << i;
    ASSERT_EQ(ticks.size(), 3u);
    for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], 1.25 * static_cast<double>(i + 1), 0.004) << i;
    EXPECT_LT(frames, 20) << "a 60 Hz loop would have run about 234";
}

}  // namespace
