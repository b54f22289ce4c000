// Routines resume in the frame their wait names, and end with the Behaviour that runs them:
// once the owner is destroyed or deactivated, the code after the wait never runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/scene_fixture.h"

namespace {

using engine::Node;
using engine::Routine;
using engine::Time;
using scene_test::Probe;
using scene_test::SceneTest;

using Marks = std::vector<std::string>;
void Mark(Marks* marks, const std::string& what) { marks->push_back(what + "@" + std::to_string(Time::frameCount())); }

Routine WaitSeconds(float seconds, Marks* marks) {
    co_await engine::Wait{seconds};
    Mark(marks, "after");
}
Routine WaitNextFrame(Marks* marks) {
    co_await engine::NextFrame{};
    Mark(marks, "after");
}
Routine WaitEndOfFrame(Marks* marks) {
    co_await engine::EndOfFrame{};
    Mark(marks, "after");
}
Routine WaitFlag(const bool* flag, Marks* marks) {
    co_await engine::WaitUntil{[flag] { return *flag; }};
    Mark(marks, "after");
}
Routine TwoFrames(Marks* marks) {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    Mark(marks, "child");
}
Routine NoWait(Marks* marks) {
    Mark(marks, "child");
    co_return;
}
Routine AwaitChild(Routine child, Marks* marks) {
    co_await std::move(child);
    Mark(marks, "after");
}
Routine Sequence(Marks* marks) {
    co_await engine::Wait{0.5f};
    Mark(marks, "waited");
    co_await engine::NextFrame{};
    Mark(marks, "next");
    co_await engine::Wait{0};  // no wait at all
    Mark(marks, "zero");
}

class RoutineTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        owner = root()->CreateChild("Owner");
        probe = AddProbe(owner, "owner", false);
    }
    Node* owner = nullptr;
    Probe* probe = nullptr;
    Marks marks;
    bool ready = false;
};

TEST_F(RoutineTest, ResumesInTheFrameItsWaitNames) {
    bool flag = false;
    struct Case {
        const char* name;
        std::function<Routine()> make;
        int startFrame;  // started from Update in this frame; 0 starts it before the first frame
        Marks expected;
    } cases[] = {
        {"Wait 1s from before the first frame", [&] { return WaitSeconds(1.0f, &marks); }, 0, {"after@4"}},
        {"Wait 0.5s from Update", [&] { return WaitSeconds(0.5f, &marks); }, 2, {"after@4"}},
        {"NextFrame from before the first frame", [&] { return WaitNextFrame(&marks); }, 0, {"after@1"}},
        {"NextFrame from Update is the frame after", [&] { return WaitNextFrame(&marks); }, 3, {"after@4"}},
        {"EndOfFrame from Update is the same frame", [&] { return WaitEndOfFrame(&marks); }, 2, {"after@2"}},
        {"nested routine finishes first",
         [&] { return AwaitChild(TwoFrames(&marks), &marks); },
         0,
         {"child@2", "after@2"}},
        {"nested routine without a wait",
         [&] { return AwaitChild(NoWait(&marks), &marks); },
         0,
         {"child@0", "after@0"}},
        {"sequence of waits", [&] { return Sequence(&marks); }, 0, {"waited@2", "next@3", "zero@3"}},
        {"WaitUntil resumes in the frame the flag is set", [&] { return WaitFlag(&flag, &marks); }, 0, {"after@3"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Time::Reset();
        marks.clear();
        flag = false;
        probe->onUpdate = [&] {
            if (Time::frameCount() == c.startFrame) probe->StartRoutine(c.make());
            if (Time::frameCount() == 3) flag = true;
        };
        if (c.startFrame == 0) probe->StartRoutine(c.make());
        Frames(8);
        EXPECT_EQ(marks, c.expected);
        EXPECT_FALSE(probe->HasRoutines());
    }
    probe->onUpdate = nullptr;
}

TEST_F(RoutineTest, EndsWithItsOwner) {
    struct Case {
        const char* name;
        std::function<Routine()> make;
        bool destroy;  // otherwise the owner is deactivated, then activated again
    } cases[] = {
        {"Wait, owner destroyed", [&] { return WaitSeconds(1.0f, &marks); }, true},
        {"NextFrame, owner destroyed", [&] { return WaitNextFrame(&marks); }, true},
        {"Wait, owner deactivated", [&] { return WaitSeconds(1.0f, &marks); }, false},
        {"WaitUntil, owner deactivated", [&] { return WaitFlag(&ready, &marks); }, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        marks.clear();
        ready = false;
        owner = root()->CreateChild("Owner");
        probe = AddProbe(owner, "owner", false);
        const engine::RoutineId id = probe->StartRoutine(c.make());
        ASSERT_TRUE(probe->IsRoutineRunning(id));
        if (c.destroy) {
            Node::Destroy(owner);
            Frames(8);
        } else {
            owner->SetActive(false);
            ready = true;
            EXPECT_FALSE(probe->IsRoutineRunning(id));
            Frames(4);
            owner->SetActive(true);
            Frames(8);
            EXPECT_FALSE(probe->HasRoutines());
            Node::Destroy(owner);
        }
        EXPECT_TRUE(marks.empty());
    }
}

// Counts how many of the routine's locals were destroyed: a routine that ends frees its frame.
struct Guard {
    int* released;
    ~Guard() { ++*released; }
};
Routine GuardedTwoFrames(int* released, Marks* marks) {
    Guard guard{released};
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    Mark(marks, "child");
}

TEST_F(RoutineTest, NestedRoutineEndsWithItsOwnerAndFreesItsFrame) {
    for (const bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "owner destroyed" : "owner deactivated");
        marks.clear();
        int released = 0;
        owner = root()->CreateChild("Owner");
        probe = AddProbe(owner, "owner", false);
        probe->StartRoutine(AwaitChild(GuardedTwoFrames(&released, &marks), &marks));
        if (destroy) {
            Node::Destroy(owner);
        } else {
            owner->SetActive(false);
            Frames(1);
            owner->SetActive(true);
        }
        Frames(4);
        EXPECT_TRUE(marks.empty());
        EXPECT_EQ(released, 1);
        if (!destroy) Node::Destroy(owner);
    }
}

TEST_F(RoutineTest, NestedRoutineThatFinishesFreesItsFrame) {
    int released = 0;
    probe->StartRoutine(AwaitChild(GuardedTwoFrames(&released, &marks), &marks));
    Frames(3);
    EXPECT_EQ(marks, (Marks{"child@2", "after@2"}));
    EXPECT_EQ(released, 1);
}

Routine DestroyOwnerThenWait(Node* owner, Marks* marks) {
    co_await engine::NextFrame{};
    Node::Destroy(owner);
    Mark(marks, "destroyed");  // the running pass finishes its step
    co_await engine::NextFrame{};
    Mark(marks, "after");
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnerStopsAtItsNextWait) {
    probe->StartRoutine(DestroyOwnerThenWait(owner, &marks));
    Frames(4);
    EXPECT_EQ(marks, (Marks{"destroyed@1"}));
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatRoutine) {
    const engine::RoutineId stopped = probe->StartRoutine(WaitSeconds(0.5f, &marks));
    probe->StartRoutine(WaitNextFrame(&marks));
    probe->StopRoutine(stopped);
    EXPECT_FALSE(probe->IsRoutineRunning(stopped));
    Frames(4);
    EXPECT_EQ(marks, (Marks{"after@1"}));
}

TEST_F(RoutineTest, InactiveOwnerCannotStartARoutine) {
    owner->SetActive(false);
    EXPECT_EQ(probe->StartRoutine(WaitNextFrame(&marks)), 0);
    owner->SetActive(true);
    Frames(2);
    EXPECT_TRUE(marks.empty());
}

}  // namespace
