// A GameEvent as a signal: every subscriber hears it, in the order they connected, for as long
// as its owner lives, and a subscriber may change the signal while it is being raised.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameEvent.h"
#include "engine/Object.h"

namespace {

using Heard = std::vector<std::string>;

// A scene object that can end its life at a moment the test chooses.
struct Mortal : engine::Object {
    void Die() { EndLife(); }
};

// Connects a subscriber that notes its name.
template <class Owner>
void Note(GameEvent<>& event, const Owner& owner, Heard& heard, const std::string& name) {
    event.Connect(owner, [&heard, name] { heard.push_back(name); });
}

TEST(GameEventSignal, EverySubscriberHearsInTheOrderTheyConnected) {
    engine::OwnerToken first, second;
    auto third = std::make_shared<int>(0);
    Mortal fourth;
    GameEvent<> event;
    Heard heard;
    Note(event, first, heard, "first");
    Note(event, second, heard, "second");
    Note(event, third, heard, "third");
    Note(event, fourth, heard, "fourth");
    Note(event, first, heard, "first again");  // a second subscription of one owner is its own
    EXPECT_EQ(event.SubscriberCount(), 5u);

    event.Invoke();
    EXPECT_EQ(heard, (Heard{"first", "second", "third", "fourth", "first again"}));
}

TEST(GameEventSignal, ASubscriberGoesWithItsOwnerOfEveryKind) {
    GameEvent<int> event;
    std::vector<int> heard;
    Mortal object;
    auto shared = std::make_shared<int>(0);
    auto token = std::make_unique<engine::OwnerToken>();
    engine::OwnerToken stays;
    event.Connect(object, [&](int v) { heard.push_back(v); });
    event.Connect(shared, [&](int v) { heard.push_back(10 * v); });
    event.Connect(*token, [&](int v) { heard.push_back(100 * v); });
    event.Connect(stays, [&](int v) { heard.push_back(1000 * v); });
    event.Invoke(1);
    EXPECT_EQ(heard, (std::vector<int>{1, 10, 100, 1000}));

    object.Die();
    shared.reset();
    token.reset();
    heard.clear();
    event.Invoke(2);
    EXPECT_EQ(heard, (std::vector<int>{2000}));
    EXPECT_EQ(event.SubscriberCount(), 1u);

    stays.Drop();  // what it connected so far goes; it may connect again
    EXPECT_FALSE(event);
    event.Connect(stays, [&](int v) { heard.push_back(-v); });
    event.Invoke(3);
    EXPECT_EQ(heard, (std::vector<int>{2000, -3}));
}

TEST(GameEventSignal, AnOwnerThatIsGoneConnectsNothing) {
    GameEvent<> event;
    Mortal gone;
    gone.Die();
    bool called = false;
    event.Connect(gone, [&] { called = true; });
    event.Connect(std::weak_ptr<void>(), [&] { called = true; });
    event.Invoke();
    EXPECT_FALSE(called);
    EXPECT_FALSE(event);
}

TEST(GameEventSignal, DisconnectDropsOnlyThatOwnersSubscribers) {
    engine::OwnerToken leaving, staying;
    GameEvent<> event;
    Heard heard;
    Note(event, leaving, heard, "leaving 1");
    Note(event, staying, heard, "staying");
    Note(event, leaving, heard, "leaving 2");
    event.Disconnect(leaving);
    event.Invoke();
    EXPECT_EQ(heard, (Heard{"staying"}));
    Note(event, leaving, heard, "back");  // the owner may connect again
    event.Invoke();
    EXPECT_EQ(heard, (Heard{"staying", "staying", "back"}));
}

// What one subscriber does to the signal while it is raised, and what the others hear then.
struct DuringInvokeCase {
    const char* what;
    // Runs as the first subscriber's call; `later` is the owner of the last subscriber.
    void (*act)(GameEvent<>& event, engine::OwnerToken& later, Heard& heard);
    Heard firstCall, secondCall;
};

TEST(GameEventSignal, ChangesMadeDuringAnInvoke) {
    const DuringInvokeCase cases[] = {
        {"a later subscriber disconnected is not called",
         [](GameEvent<>& event, engine::OwnerToken& later, Heard&) { event.Disconnect(later); },
         {"first", "second"},
         {"first", "second"}},
        {"a later subscriber whose owner goes is not called",
         [](GameEvent<>&, engine::OwnerToken& later, Heard&) { later.Drop(); },
         {"first", "second"},
         {"first", "second"}},
        {"a subscriber connected meanwhile is called from the next Invoke on",
         [](GameEvent<>& event, engine::OwnerToken& later, Heard& heard) {
             if (event.SubscriberCount() == 3) Note(event, later, heard, "new");
         },
         {"first", "second", "third"},
         {"first", "second", "third", "new"}},
        {"replacing the event drops everyone it held, the caller runs to its end",
         [](GameEvent<>& event, engine::OwnerToken&, Heard& heard) {
             event = GameEvent<>([&heard] { heard.push_back("replacement"); });
             heard.push_back("first ends");
         },
         {"first", "first ends"},
         {"replacement"}},
    };
    for (const DuringInvokeCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameEvent<> event;
        engine::OwnerToken owner, later;
        Heard heard;
        event.Connect(owner, [&] {
            heard.push_back("first");
            c.act(event, later, heard);
        });
        Note(event, owner, heard, "second");
        Note(event, later, heard, "third");
        event.Invoke();
        EXPECT_EQ(heard, c.firstCall);
        heard.clear();
        event.Invoke();
        EXPECT_EQ(heard, c.secondCall);
    }
}

TEST(GameEventSignal, ASubscriberThatDisconnectsItselfRunsToItsEnd) {
    GameEvent<std::string> event;
    engine::OwnerToken owner;
    std::string heard;
    event.Connect(owner, [&, mark = std::string(" heard")](const std::string& text) {
        event.Disconnect(owner);
        heard += text + mark;  // what it holds is still there
    });
    event.Invoke("once");
    event.Invoke("twice");
    EXPECT_EQ(heard, "once heard");
}

TEST(GameEventSignal, TheHolderMayBeDestroyedByASubscriber) {
    struct Holder {
        GameEvent<> raised;
    };
    auto holder = std::make_unique<Holder>();
    engine::OwnerToken owner;
    Heard heard;
    holder->raised.Connect(owner, [&] {
        heard.push_back("first");
        holder.reset();  // the event itself goes: the others it held are dropped with it
        heard.push_back("first ends");
    });
    Note(holder->raised, owner, heard, "second");
    GameEvent<>& raised = holder->raised;
    raised.Invoke();
    EXPECT_EQ(heard, (Heard{"first", "first ends"}));
}

TEST(GameEventSignal, ASubscriberMayRaiseTheSameEventAgain) {
    GameEvent<int> event;
    engine::OwnerToken owner;
    Heard heard;
    event.Connect(owner, [&](int depth) {
        heard.push_back("A" + std::to_string(depth));
        if (depth == 1) event.Invoke(2);
    });
    event.Connect(owner, [&](int depth) { heard.push_back("B" + std::to_string(depth)); });
    event.Invoke(1);
    // The inner call runs whole before the outer one goes on.
    EXPECT_EQ(heard, (Heard{"A1", "A2", "B2", "B1"}));
}

TEST(GameEventSignal, ACopyIsIndependent) {
    engine::OwnerToken owner, other;
    GameEvent<> original;
    Heard heard;
    Note(original, owner, heard, "shared");
    GameEvent<> copy = original;
    Note(copy, other, heard, "copy only");
    copy.Disconnect(owner);
    original.Invoke();
    copy.Invoke();
    EXPECT_EQ(heard, (Heard{"shared", "copy only"}));
    owner.Drop();  // owners are still shared: the copy's subscriber went with it
    heard.clear();
    original = copy;
    original.Invoke();
    EXPECT_EQ(heard, (Heard{"copy only"}));
}

// The single-callback uses: a function as the event's one subscriber, the slots.
TEST(GameEventCallback, AFunctionLivesAsLongAsTheEvent) {
    int calls = 0;
    GameEvent<> event([&] { ++calls; });
    EXPECT_TRUE(event);
    event.Invoke();
    GameEvent<> copy = event;
    event = {};  // the copy keeps its own
    copy.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(GameEvent<>(std::function<void()>()));
    EXPECT_FALSE(GameEvent<>());
}

TEST(GameEventCallback, BindToASharedTargetCallsItsMethodWhileItLives) {
    struct Target {
        int calls = 0;
        void Hit(int n) { calls += n; }
    };
    auto target = std::make_shared<Target>();
    auto event = GameEvent<int>::Bind(target, &Target::Hit);
    event.Invoke(2);
    EXPECT_EQ(target->calls, 2);
    target.reset();
    EXPECT_FALSE(event);
    event.Invoke(1);  // nothing left to call
}

TEST(GameEventCallback, ASlotSetAgainFromItsOwnCallbackKeepsTheNewOne) {
    int oneShot = 0, lasting = 0, replacement = 0;
    OneShotSlot<> once;
    once.Set(GameEvent<>([&] {
        ++oneShot;
        once.Set(GameEvent<>([&] { ++replacement; }));
    }));
    once.Fire();
    once.Fire();
    once.Fire();  // fired, so forgotten
    EXPECT_EQ(oneShot, 1);
    EXPECT_EQ(replacement, 1);
    EXPECT_FALSE(once.IsSet());

    LastingSlot<int> kept;
    kept.Set(GameEvent<int>([&](int n) {
        lasting += n;
        kept.Set(GameEvent<int>([&](int m) { replacement += m; }));
        lasting += n;  // the replaced callback still runs to its end
    }));
    kept.Fire(1);
    kept.Fire(10);
    kept.Fire(10);
    EXPECT_EQ(lasting, 2);
    EXPECT_EQ(replacement, 21);
    EXPECT_TRUE(kept.IsSet());
}

}  // namespace
