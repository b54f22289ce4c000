// Destruction is immediate for everyone holding a weak reference: Ref reads null, delayed
// calls and routines never run, and callbacks bound to the destroyed owner do nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameEvent.h"
#include "engine/Object.h"
#include "engine/PooledRef.h"
#include "engine/Routine.h"
#include "engine/Widgets.h"
#include "engine/scene_fixture.h"
#include "platform/DesktopHost.h"
#include "platform/HostBridge.h"

namespace {

using engine::Node;
using engine::Ref;
using scene_test::Probe;
using scene_test::SceneTest;

class WeakReferenceTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        screen = root()->CreateChild("Screen");
        child = screen->CreateChild("Child");
        probe = AddProbe(screen, "screen", false);
        probe->RegisterMethod("Ping", [this] { calls.push_back("Ping"); });
    }
    Node* screen = nullptr;
    Node* child = nullptr;
    Probe* probe = nullptr;
    std::vector<std::string> calls;
};

TEST_F(WeakReferenceTest, RefReadsNullAtOnceAfterDestroy) {
    Ref<Node> screenRef(screen), childRef(child);
    Ref<engine::Behaviour> probeRef(probe);
    Ref<Node> survivorRef(root()->CreateChild("Survivor"));
    ASSERT_TRUE(screenRef);
    ASSERT_TRUE(probeRef);

    Node::Destroy(screen);
    // Before the memory goes at the end of the frame.
    EXPECT_FALSE(screenRef);
    EXPECT_EQ(screenRef.get(), nullptr);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_TRUE(survivorRef);
    EXPECT_EQ(root()->FindChild("Screen"), nullptr);

    scene().CollectGarbage();
    EXPECT_FALSE(screenRef);
    EXPECT_TRUE(survivorRef);
}

TEST_F(WeakReferenceTest, PendingInvokesOfADestroyedOwnerNeverRun) {
    probe->Invoke("Ping", 0.25f);
    probe->InvokeRepeating("Ping", 0.5f, 0.25f);
    Node::Destroy(screen);
    Frames(4);
    EXPECT_TRUE(calls.empty());
}

TEST_F(WeakReferenceTest, InvokeDueThisFrameIsDroppedWhenTheOwnerDiesInUpdate) {
    Probe* killer = AddProbe(root()->CreateChild("Killer"), "killer", false);
    killer->onUpdate = [this] { Node::Destroy(screen); };
    probe->Invoke("Ping", 0.25f);
    Frames(1);
    killer->onUpdate = nullptr;
    Frames(2);
    EXPECT_TRUE(calls.empty());
}

engine::Routine MarkNextFrame(std::vector<std::string>* calls) {
    co_await engine::NextFrame{};
    calls->push_back("routine");
}

TEST_F(WeakReferenceTest, ChildDestroyedWithItsParentStopsItsRoutines) {
    Probe* inner = AddProbe(child, "child", false);
    inner->StartRoutine(MarkNextFrame(&calls));
    Node::Destroy(screen);
    Frames(3);
    EXPECT_TRUE(calls.empty());
}

TEST_F(WeakReferenceTest, ButtonSkipsListenersBoundToADestroyedOwner) {
    Node* buttonNode = root()->CreateChild("Button");
    auto* button = buttonNode->AddComponent<engine::Button>();
    button->AddListener(probe, [this] { calls.push_back("bound to screen"); });
    button->AddListener(buttonNode, [this] { calls.push_back("bound to button"); });
    button->AddListener([this] { calls.push_back("unbound"); });

    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"bound to screen", "bound to button", "unbound"}));

    calls.clear();
    Node::Destroy(screen);
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"bound to button", "unbound"}));
}

TEST_F(WeakReferenceTest, ListenerThatDestroysTheButtonsScreenDoesNotStopTheOthers) {
    Node* buttonNode = screen->CreateChild("Close");
    auto* button = buttonNode->AddComponent<engine::Button>();
    button->AddListener(probe, [this] {
        Node::Destroy(screen);
        calls.push_back("close");
    });
    button->AddListener([this] { calls.push_back("sound"); });
    button->AddListener(probe, [this] { calls.push_back("after close"); });
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "sound"}));
}

TEST_F(WeakReferenceTest, GameEventBoundToADestroyedBehaviourDoesNothing) {
    int seen = 0;
    auto event = GameEvent<int>::Bind(probe, [&](int value) { seen += value; });
    auto unbound = GameEvent<int>([&](int value) { seen += 100 * value; });
    event.Invoke(1);
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(static_cast<bool>(event));

    Node::Destroy(screen);
    event.Invoke(1);
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(static_cast<bool>(event));

    OneShotSlot<int> slot;
    slot.Set(event);
    EXPECT_FALSE(slot.IsSet());
    slot.Fire(1);
    unbound.Invoke(1);
    EXPECT_EQ(seen, 101);
}

// An object a pool hands out again and again, counting the hand-outs.
struct PooledToken : engine::Object {
    uint32_t handedOut = 1;
    uint32_t Generation() const { return handedOut; }
    void Destroy() { EndLife(); }
};

TEST(PooledRefTest, ReadsNullOnceThePoolHandsTheTargetOutAgainOrItIsDestroyed) {
    PooledToken token;
    engine::PooledRef<PooledToken> held(&token);
    EXPECT_EQ(held.get(), &token);
    token.handedOut += 1;  // back into the pool and out to someone else
    EXPECT_EQ(held.get(), nullptr) << "the same object serving someone else is not the one held";
    EXPECT_FALSE(held);
    engine::PooledRef<PooledToken> fresh(&token);
    EXPECT_EQ(fresh.get(), &token) << "taken after the hand-out, the reference means the new user";
    token.Destroy();
    EXPECT_EQ(fresh.get(), nullptr);
    EXPECT_FALSE(engine::PooledRef<PooledToken>(nullptr));
}

// The host bridge holds its host weakly: a host that is gone is never called, and nobody has
// to remember to clear it.
TEST_F(WeakReferenceTest, TheHostBridgeForgetsAHostThatIsGone) {
    struct Host : HostBridge {
        bool CallStatic(const std::string&) override { return true; }
    };
    {
        Host host;
        HostBridge::SetCurrent(&host);
        EXPECT_EQ(HostBridge::Current(), &host);
    }
    EXPECT_EQ(HostBridge::Current(), nullptr) << "a plain host, out of scope";

    auto* desktop = screen->AddComponent<DesktopHost>();
    EXPECT_EQ(HostBridge::Current(), desktop) << "the desktop host puts itself there when it arrives";
    Node::Destroy(screen);
    EXPECT_EQ(HostBridge::Current(), nullptr) << "the desktop host, destroyed with its scene object";
}

}  // namespace
