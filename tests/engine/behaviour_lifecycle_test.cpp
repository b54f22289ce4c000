// When a Behaviour's hooks run, the fixed order of a frame, and delayed calls by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Widgets.h"
#include "engine/scene_fixture.h"

namespace {

using engine::Node;
using scene_test::Journal;
using scene_test::Probe;
using scene_test::SceneTest;

class BehaviourLifecycleTest : public SceneTest {};

TEST_F(BehaviourLifecycleTest, HooksRunInLifecycleOrder) {
    Node* node = root()->CreateChild("Thing");
    AddProbe(node, "p");
    EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable"}));  // at once, not at the next frame

    Frames(2);
    node->SetActive(false);
    Frames(1);  // no Update while inactive
    node->SetActive(true);
    Frames(1);
    Node::Destroy(node);
    Frames(1);

    EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Update", "p.OnDisable", "p.OnEnable",
                                "p.Update", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(BehaviourLifecycleTest, InactiveSubtreeWakesWhenActivated) {
    Node* panel = root()->CreateChild("Panel");
    panel->SetActive(false);
    Node* child = panel->CreateChild("Child");
    Node* hiddenChild = panel->CreateChild("HiddenChild");
    hiddenChild->SetActive(false);
    AddProbe(panel, "panel");
    AddProbe(child, "child");
    AddProbe(hiddenChild, "hidden");
    Frames(2);
    EXPECT_TRUE(journal.empty());

    panel->SetActive(true);
    EXPECT_EQ(journal, (Journal{"panel.Awake", "panel.OnEnable", "child.Awake", "child.OnEnable"}));
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (Journal{"panel.Start", "child.Start", "panel.Update", "child.Update"}));
}

TEST_F(BehaviourLifecycleTest, InactiveParentKeepsChildrenFromUpdate) {
    Node* parent = root()->CreateChild("Parent");
    Node* child = parent->CreateChild("Child");
    AddProbe(child, "child");
    Frames(1);
    journal.clear();

    parent->SetActive(false);
    EXPECT_EQ(journal, (Journal{"child.OnDisable"}));
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    Frames(3);
    EXPECT_EQ(journal, (Journal{"child.OnDisable"}));

    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"child.OnDisable", "child.OnEnable", "child.Update"}));  // Start ran once, before
}

TEST_F(BehaviourLifecycleTest, DestroyingANeverActivatedBehaviourCallsNoHooks) {
    Node* node = root()->CreateChild("Sleeping");
    node->SetActive(false);
    AddProbe(node, "p");
    Node::Destroy(node);
    Frames(1);
    EXPECT_TRUE(journal.empty());
}

engine::Routine NoteEachPass(Probe* probe) {
    co_await engine::NextFrame{};
    probe->Note("routine");
    co_await engine::EndOfFrame{};
    probe->Note("end-of-frame routine");
}

TEST_F(BehaviourLifecycleTest, FrameRunsItsStepsInTheDocumentedOrder) {
    engine::Time::SetFixedDeltaTime(0.25f);  // one fixed step per frame below

    Node* button = root()->CreateChild("Button");
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>()->AddListener([this] { journal.push_back("tap"); });

    Node* actor = root()->CreateChild("Actor");
    Probe* probe = AddProbe(actor, "actor", false);
    probe->noteFixedSteps = true;
    Node* doomed = root()->CreateChild("Doomed");
    AddProbe(doomed, "doomed", false)->noteFreed = true;
    probe->onUpdate = [&] {
        journal.push_back("update");
        Node::Destroy(doomed);
    };
    probe->RegisterMethod("Later", [this] { journal.push_back("invoke"); });
    probe->Invoke("Later", 0);
    probe->StartRoutine(NoteEachPass(probe));

    scene().PointerDown({0, 0});
    scene().PointerUp({0, 0});
    journal.clear();
    Frames(1);
    probe->onUpdate = nullptr;

    EXPECT_EQ(journal,
              (Journal{"tap", "actor.Start", "doomed.Start", "update", "doomed.OnDisable", "doomed.OnDestroy",
                       "actor.routine", "invoke", "actor.FixedUpdate", "doomed.freed", "actor.end-of-frame routine"}));
}

class InvokeTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        probe = AddProbe(root()->CreateChild("Caller"), "caller", false);
        for (const char* name : {"Ping", "Pong", "Tick"})
            probe->RegisterMethod(name, [this, name] {
                calls.push_back(std::string(name) + "@" + std::to_string(engine::Time::frameCount()));
            });
    }
    Probe* probe = nullptr;
    std::vector<std::string> calls;
};

TEST_F(InvokeTest, DelayedCallRunsOnceInTheFrameItFallsDue) {
    probe->Invoke("Ping", 1.0f);
    probe->Invoke("Pong", 0.5f);
    EXPECT_TRUE(probe->IsInvoking("Ping"));
    Frames(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"Pong@2", "Ping@4"}));
    EXPECT_FALSE(probe->IsInvoking("Ping"));
    EXPECT_FALSE(probe->IsInvoking("Pong"));
}

TEST_F(InvokeTest, CancelInvokeByNameLeavesOtherMethodsScheduled) {
    probe->Invoke("Ping", 0.5f);
    probe->Invoke("Ping", 0.75f);
    probe->Invoke("Pong", 0.5f);
    probe->CancelInvoke("Ping");
    EXPECT_FALSE(probe->IsInvoking("Ping"));
    EXPECT_TRUE(probe->IsInvoking("Pong"));
    Frames(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"Pong@2"}));
}

TEST_F(InvokeTest, InvokeRepeatingRunsEveryIntervalUntilCancelled) {
    probe->InvokeRepeating("Tick", 0.5f, 0.25f);
    Frames(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"Tick@2", "Tick@3", "Tick@4"}));
    EXPECT_TRUE(probe->IsInvoking("Tick"));
    probe->CancelInvoke("Tick");
    Frames(4);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_FALSE(probe->IsInvoking("Tick"));
}

TEST_F(InvokeTest, RepeatingCallCanCancelItselfFromInside) {
    int ticks = 0;
    probe->RegisterMethod("Tick", [&] {
        if (++ticks == 2) probe->CancelInvoke("Tick");
    });
    probe->InvokeRepeating("Tick", 0.25f, 0.25f);
    Frames(6);
    EXPECT_EQ(ticks, 2);
}

TEST_F(InvokeTest, CallMadeWhileDueCallsRunWaitsForTheNextFrame) {
    probe->RegisterMethod("Ping", [&] {
        calls.push_back("Ping@" + std::to_string(engine::Time::frameCount()));
        probe->Invoke("Pong", 0);
    });
    probe->Invoke("Ping", 0.25f);
    Frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"Ping@1", "Pong@2"}));
}

TEST_F(InvokeTest, UnknownMethodIsNotScheduled) {
    probe->Invoke("Nope", 0.25f);
    EXPECT_FALSE(probe->IsInvoking("Nope"));
    EXPECT_NE(engine::Log::Recent().find("no method named Nope"), std::string::npos);
    Frames(2);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
