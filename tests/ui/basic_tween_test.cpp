// The motion behaviours (tweens), the back key and the repeating delayed calls, driven frame
// by frame in a scene of their own.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "engine/DelayCall.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Widgets.h"
#include "platform/CallAndroid.h"
#include "platform/HostBridge.h"
#include "ui/BackKey.h"
#include "ui/BasicTween.h"

namespace {

using engine::Node;
using engine::Vec3;

// One frame at 60 a second, in seconds: 30 frames are half a second, and the frame counts below
// are worked out from this.
constexpr float kFrame = 1.0f / 60;

// Gives each test an empty scene and a clock that moves only when Frames is called, so no result
// depends on how fast the machine runs.
class MotionScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Time::Reset();
        RegisterDialogComponents();
        scene_ = std::make_unique<engine::Scene>();
        // Cleared last, so a test that searches the log finds only what it caused itself and
        // nothing from the setup.
        engine::Log::ClearRecent();
    }
    // Nodes and components go with the scene, so pointers a test kept into it must not be used
    // after this.
    void TearDown() override { scene_.reset(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene_->Frame(kFrame);
    }
    // Hangs a new node with a tween under the given parent, or under the scene's root without one.
    // Playing is left to the caller, who can still change the start value or set a callback first.
    // The curve stays at its default, which is linear.
    BasicTween* MakeTween(TweenType type, TweenObjType obj, Vec3 from, Vec3 to, float seconds, Node* parent = nullptr) {
        Node* node = (parent ? parent : scene_->root())->CreateChild("Tweened");
        auto* tween = node->AddComponent<BasicTween>();
        tween->tweenType = type;
        tween->objType = obj;
        tween->from = from;
        tween->to = to;
        tween->timeLength = seconds;
        return tween;
    }

    std::unique_ptr<engine::Scene> scene_;
};

// ---------------------------------------------------------------------------------------
TEST(TweenProgress, FollowsTheTweenType) {
    // The length is one way: a ping-pong of length 1 takes 2 seconds out and back. At 1.25 it is
    // 0.25 into the way back, so 1 - 0.25 = 0.75. A loop of length 2 at 5.0 has two passes behind
    // it and is 1 second into the third, so 1 / 2 = 0.5. A length of zero gives 1 for each type
    // and must not end in a division by zero.
    struct Case {
        TweenType type;
        float elapsed, length, progress;
    };
    const Case cases[] = {
        {TweenType::Once, 0.0f, 1, 0.0f},         {TweenType::Once, 0.5f, 1, 0.5f},
        {TweenType::Once, 3.0f, 1, 1.0f},                                                  // holds its end
        {TweenType::Loop, 0.5f, 2, 0.25f},        {TweenType::Loop, 5.0f, 2, 0.5f},        // the third pass, half way
        {TweenType::PingPong, 0.25f, 1, 0.25f},                                            // out...
        {TweenType::PingPong, 0.999f, 1, 0.999f}, {TweenType::PingPong, 1.25f, 1, 0.75f},  // ...and back
        {TweenType::PingPong, 1.999f, 1, 0.001f}, {TweenType::PingPong, 2.0f, 1, 0.0f},
        {TweenType::PingPong, 2.5f, 1, 0.5f},  // out again
        {TweenType::Once, 0.3f, 0, 1.0f},      // no length: at the end at once
        {TweenType::Loop, 0.3f, 0, 1.0f},         {TweenType::PingPong, 0.3f, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)) + " at " + std::to_string(c.elapsed) + " of " +
                     std::to_string(c.length));
        EXPECT_NEAR(BasicTween::Progress(c.type, c.elapsed, c.length), c.progress, 1e-4f);
    }
}

TEST(TweenCurveShapes, MapProgressToTheirFactor) {
    // Once sorted, the keys rise from 0 at t = 0 to 1 at t = 0.5 and fall back to 0 at t = 1.
    TweenCurve keys = TweenCurve::FromKeys({{1, 0}, {0, 0}, {0.5f, 1}});  // out of order on purpose
    struct Case {
        const char* name;
        float t, value;
    };
    // The expected values fit t * t for easeIn (0.5 gives 0.25), 1 - (1 - t)² for easeOut (0.5
    // gives 0.75) and 3t² - 2t³ for easeInOut (0.25 gives 0.1875 - 0.03125 = 0.15625).
    // pingpongSine peaks half way and is back at 0 at the end, so a tween using it finishes where
    // it began.
    const Case cases[] = {
        {"linear", 0.25f, 0.25f},       {"easeIn", 0.5f, 0.25f},   {"easeOut", 0.5f, 0.75f},
        {"easeInOut", 0.25f, 0.15625f}, {"easeInOut", 0.5f, 0.5f}, {"pingpongSine", 0.5f, 1.0f},
        {"pingpongSine", 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.t));
        TweenCurve curve;
        // The curve is only worth evaluating when the name was known, so a failure stops the test.
        ASSERT_TRUE(TweenCurve::FromName(c.name, curve));
        EXPECT_NEAR(curve.Evaluate(c.t), c.value, 1e-5f);
        EXPECT_NEAR(curve.Evaluate(0), 0.0f, 1e-5f);
    }
    // Half way between two keys gives half way between their values, on the rising side here and
    // on the falling side next.
    EXPECT_NEAR(keys.Evaluate(0.25f), 0.5f, 1e-5f);
    EXPECT_NEAR(keys.Evaluate(0.75f), 0.5f, 1e-5f);
    // Outside the keys the nearest end key's value holds; the line is not carried on past it.
    EXPECT_NEAR(keys.Evaluate(-1), 0.0f, 1e-5f);
    EXPECT_NEAR(keys.Evaluate(2), 0.0f, 1e-5f);
    TweenCurve unknown;
    // An unknown name is reported through the return value, so the caller has to check it before
    // using the curve.
    EXPECT_FALSE(TweenCurve::FromName("bouncy", unknown));
}

// ---------------------------------------------------------------------------------------
using BasicTweenMotion = MotionScene;

TEST_F(BasicTweenMotion, PingPongRunsOutAndBack) {
    BasicTween* tween = MakeTween(TweenType::PingPong, TweenObjType::Scale, {0, 0, 1}, {1, 1, 1}, 1.0f);
    tween->Play();
    struct Checkpoint {
        int frame;
        float scale;
    };
    // One way takes 60 frames. Frame 59 is 59 / 60 = 0.983 on the way out, and frame 119 is one
    // frame short of home, 1 / 60 = 0.017.
    const Checkpoint checkpoints[] = {{30, 0.5f}, {59, 0.983f}, {90, 0.5f}, {119, 0.017f}, {120, 0.0f}, {150, 0.5f}};
    int done = 0;
    for (const Checkpoint& c : checkpoints) {
        // Checkpoints count from the start, so only the frames since the last one are run: 30,
        // then 29, then 31.
        Frames(c.frame - done);
        done = c.frame;
        EXPECT_NEAR(tween->node()->localScale().x, c.scale, 0.01f) << "at frame " << c.frame;
    }
}

TEST_F(BasicTweenMotion, LoopStartsOverEachPeriod) {
    BasicTween* tween = MakeTween(TweenType::Loop, TweenObjType::Scale, {0, 0, 1}, {1, 1, 1}, 2.0f);
    tween->Play();
    Frames(150);  // 2.5 s
    // Half a second into the second pass of 2 seconds: 0.5 / 2 = 0.25.
    EXPECT_NEAR(tween->node()->localScale().x, 0.25f, 0.01f);
    Frames(150);  // 5 s
    EXPECT_NEAR(tween->node()->localScale().x, 0.5f, 0.01f);
}

TEST_F(BasicTweenMotion, ClearRestoresTheScaleButNotAMovedPosition) {
    struct Case {
        TweenObjType obj;
        Vec3 to;
    };
    const Case cases[] = {{TweenObjType::Scale, {3, 3, 1}}, {TweenObjType::Position, {200, 100, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("objType " + std::to_string(static_cast<int>(c.obj)));
        BasicTween* tween = MakeTween(TweenType::Once, c.obj, {}, c.to, 1.0f);
        // Each kind starts from the value its node already has, scale 1 or position 0, so playing
        // causes no jump at the first frame.
        tween->from = c.obj == TweenObjType::Scale ? Vec3{1, 1, 1} : Vec3{0, 0, 0};
        Node* node = tween->node();
        tween->Play();
        Frames(30);
        // Half of the way is done by now: about (100, 50) for the moved node, while the scaled
        // node has not left its place.
        const Vec3 movedTo = node->localPosition();
        tween->Clear();
        EXPECT_FALSE(tween->isStart);
        EXPECT_EQ(tween->frame, 0.0f);
        EXPECT_EQ(node->localScale(), (Vec3{1, 1, 1}));
        // Clear puts back the scale only. Code that needs the old position after clearing a
        // position tween has to restore it itself.
        EXPECT_EQ(node->localPosition(), movedTo);
        if (c.obj == TweenObjType::Position) {
            EXPECT_NEAR(movedTo.x, 100.0f, 2.0f);
        }
        Frames(10);
        EXPECT_EQ(node->localScale(), (Vec3{1, 1, 1})) << "a cleared tween stays still";
    }
}

// Having a callback changes how a Once tween ends. With one, it calls it, drops it and goes back
// to its starting scale; without one, it holds its end value.
TEST_F(BasicTweenMotion, AOnceTweenWithACallbackFinishesOnceAndResets) {
    BasicTween* tween = MakeTween(TweenType::Once, TweenObjType::Scale, {1, 1, 1}, {2, 2, 1}, 0.5f);
    int finished = 0;
    tween->OnFinished = GameEvent<>([&] { ++finished; });
    tween->Play();
    // The tween is done after about 30 frames. The other 30 show that the callback does not come
    // again.
    Frames(60);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tween->isStart);
    EXPECT_EQ(tween->node()->localScale(), (Vec3{1, 1, 1}));
    // The callback is used up by the first run, so a caller that wants it on the next run has to
    // set it again before Play.
    EXPECT_FALSE(tween->OnFinished);

    // Played again without a callback, it now stays at its end.
    tween->Play();
    Frames(60);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(tween->node()->localScale().x, 2.0f);
}

// The tween finishes after about 6 frames, and its callback destroys the node the tween itself
// sits on. After calling it the tween must not touch its node or its own fields, and the remaining
// frames must run without it. The Ref turns false once the node is gone.
TEST_F(BasicTweenMotion, ACallbackMayDestroyTheTweenedNode) {
    BasicTween* tween = MakeTween(TweenType::Once, TweenObjType::Scale, {1, 1, 1}, {2, 2, 1}, 0.1f);
    engine::Ref<Node> node = tween->node();
    tween->OnFinished = GameEvent<>([&] { Node::Destroy(node.get()); });
    tween->Play();
    Frames(30);
    EXPECT_FALSE(node);
}

TEST_F(BasicTweenMotion, RotationAndPositionAreWorldValues) {
    Node* parent = scene_->root()->CreateChild("Parent");
    // A parent that is both moved and turned makes world and local values differ, so the checks
    // can tell which of them the tween sets.
    parent->SetLocalPosition({100, 50, 0});
    parent->SetLocalRotation(30);

    BasicTween* turn = MakeTween(TweenType::Once, TweenObjType::Rotation, {0, 0, 0}, {0, 0, 90}, 0.5f, parent);
    turn->Play();
    Frames(60);
    EXPECT_NEAR(turn->node()->WorldRotation(), 90.0f, 1e-3f);
    // The world angle of 90 less the parent's 30 leaves 60.
    EXPECT_NEAR(turn->node()->localRotation(), 60.0f, 1e-3f);

    // The parent is turned back so that only its offset separates local from world: 10 - 100 = -90
    // for x.
    parent->SetLocalRotation(0);
    BasicTween* move = MakeTween(TweenType::Once, TweenObjType::Position, {0, 0, 0}, {10, 20, 0}, 0.5f, parent);
    move->Play();
    Frames(60);
    EXPECT_NEAR(move->node()->WorldPosition().x, 10.0f, 1e-3f);
    EXPECT_NEAR(move->node()->WorldPosition().y, 20.0f, 1e-3f);
    EXPECT_NEAR(move->node()->localPosition().x, -90.0f, 1e-3f);
}

TEST_F(BasicTweenMotion, IsConfiguredFromItsLayoutEntry) {
    // The layout writes the enums as numbers: tweenType 2 is PingPong and objType 1 is Position,
    // so renumbering either enum would change what existing layouts do.
    const auto prefab = nlohmann::json::parse(R"({
        "name": "Halo", "scale": [2, 2, 1],
        "components": [{"type": "BasicTween", "tweenType": 2, "objType": 1, "from": [1, 2, 3], "to": [4, 5, 6],
                        "timeLength": 2.5, "curve": "easeInOut", "playOnEnable": true}]})");
    Node* node = engine::Resources::Instantiate(prefab, scene_->root());
    auto* tween = node->GetComponent<BasicTween>();
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->tweenType, TweenType::PingPong);
    EXPECT_EQ(tween->objType, TweenObjType::Position);
    EXPECT_EQ(tween->from, (Vec3{1, 2, 3}));
    EXPECT_EQ(tween->to, (Vec3{4, 5, 6}));
    EXPECT_FLOAT_EQ(tween->timeLength, 2.5f);
    EXPECT_EQ(tween->curve.shape(), TweenCurve::Shape::EaseInOut);
    // With playOnEnable the tween is already running when Instantiate returns, before any frame.
    EXPECT_TRUE(tween->isStart);
    // The scale to go back to is the node's own from the layout, not the tween's "from" value.
    EXPECT_EQ(tween->startScale, (Vec3{2, 2, 1}));
}

TEST_F(BasicTweenMotion, BadLayoutValuesAreReportedAndLeftAtTheirDefaults) {
    // One mistake of each kind: a number outside the enum, text where a number belongs, and a
    // curve name that does not exist. None of them stops the node from being built.
    const auto prefab = nlohmann::json::parse(R"({
        "name": "Odd", "components": [{"type": "BasicTween", "tweenType": 7, "objType": "scale", "curve": "bouncy"}]})");
    Node* node = engine::Resources::Instantiate(prefab, scene_->root());
    auto* tween = node->GetComponent<BasicTween>();
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->tweenType, TweenType::Once);
    EXPECT_EQ(tween->objType, TweenObjType::Rotation);
    EXPECT_EQ(tween->curve.shape(), TweenCurve::Shape::Linear);
    // The log has to name the field, or for the curve the bad value, so that the author of a
    // layout can find the mistake.
    for (const char* what : {"tweenType", "objType", "bouncy"})
        EXPECT_NE(engine::Log::Recent().find(what), std::string::npos) << what;
}

TEST_F(BasicTweenMotion, PlayOnEnableStartsOverEachTimeTheNodeIsShown) {
    const auto prefab = nlohmann::json::parse(R"({
        "name": "Panel", "components": [{"type": "BasicTween", "tweenType": 0, "objType": 2, "from": [0.5, 0.5, 1],
                        "to": [1, 1, 1], "timeLength": 0.2, "playOnEnable": true}]})");
    Node* node = engine::Resources::Instantiate(prefab, scene_->root());
    // The 0.2 seconds are over after 12 frames, and the node then rests at its full scale.
    Frames(30);
    EXPECT_FLOAT_EQ(node->localScale().x, 1.0f);
    node->SetActive(false);
    node->SetActive(true);
    // One frame is a twelfth of the way, so a restarted tween gives about 0.5 + 0.5 / 12 = 0.54.
    // Had it not started over, the scale would still be 1.
    Frames(1);
    EXPECT_LT(node->localScale().x, 0.6f);
}

// ---------------------------------------------------------------------------------------
class DelayCallInterval : public MotionScene {
protected:
    void SetUp() override {
        MotionScene::SetUp();
        // The context is static and outlives a test, so it is cleared before and after each one.
        // Otherwise a test could begin with a context left by another.
        Common::DelayCall::context = nullptr;
        hostNode_ = scene_->root()->CreateChild("DelayHost");
        // Interval needs this component in the scene when no context is set; without it nothing is
        // started.
        hostNode_->AddComponent<UseForDelayTime>();
    }
    void TearDown() override {
        Common::DelayCall::context = nullptr;
        MotionScene::TearDown();
    }
    Node* hostNode_ = nullptr;
};

TEST_F(DelayCallInterval, FirstCallsAfterOnePeriodThenOncePerPeriod) {
    int calls = 0;
    Common::DelayHandle handle = Common::DelayCall::Interval(1000, [&] { ++calls; });
    EXPECT_TRUE(handle);
    EXPECT_EQ(calls, 0) << "nothing is called at once";
    struct Checkpoint {
        int frame;
        int calls;
    };
    // Periods are in milliseconds, so 1000 is due at frame 60. The checks sit at 57 and 63 because
    // summed float frame times may cross the second a frame early or late.
    const Checkpoint checkpoints[] = {{30, 0}, {57, 0}, {63, 1}, {90, 1}, {150, 2}, {330, 5}};
    int done = 0;
    for (const Checkpoint& c : checkpoints) {
        Frames(c.frame - done);
        done = c.frame;
        EXPECT_EQ(calls, c.calls) << "at frame " << c.frame;
    }
}

TEST_F(DelayCallInterval, StopEndsItAndAnEmptyHandleIsIgnored) {
    int calls = 0;
    Common::DelayHandle handle = Common::DelayCall::Interval(1000, [&] { ++calls; });
    Frames(150);
    ASSERT_EQ(calls, 2);
    Common::DelayCall::Stop({});
    // A handle with a real host but the id 0 counts as empty too.
    Common::DelayCall::Stop(Common::DelayHandle{hostNode_->GetComponent<UseForDelayTime>(), 0});
    Frames(60);
    // Frame 210 is 3.5 seconds in, so the third call came as usual despite both empty stops.
    EXPECT_EQ(calls, 3) << "an empty handle stops nothing";

    Common::DelayCall::Stop(handle);
    // Stopping also turns the caller's handle false, so the handle itself tells whether the calls
    // still run.
    EXPECT_FALSE(handle);
    Frames(300);
    EXPECT_EQ(calls, 3);
    Common::DelayCall::Stop(handle);  // twice is harmless
}

TEST_F(DelayCallInterval, ACallbackMayStopItsOwnInterval) {
    int calls = 0;
    // Declared before the call so that the callback can capture it by reference and find it filled
    // in when it runs.
    Common::DelayHandle handle;
    handle = Common::DelayCall::Interval(500, [&] {
        if (++calls == 3) Common::DelayCall::Stop(handle);
    });
    // Ten seconds would bring about 20 calls at this period; stopping from inside the third leaves
    // it at 3.
    Frames(600);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(handle);
}

// With no time between calls the frame sets the pace: exactly one call each, with no catching up
// in a loop that would never end.
TEST_F(DelayCallInterval, AZeroPeriodCallsOncePerFrame) {
    int calls = 0;
    Common::DelayCall::Interval(0, [&] { ++calls; });
    Frames(10);
    EXPECT_EQ(calls, 10);
}

TEST_F(DelayCallInterval, ANullCallbackOnlyWaits) {
    Common::DelayHandle handle = Common::DelayCall::Interval(100, nullptr);
    // Several periods of 0.1 seconds pass. The interval neither tries to call the empty function
    // nor ends because of it.
    Frames(30);
    EXPECT_TRUE(handle);
}

TEST_F(DelayCallInterval, AGoneHostEndsTheCallsAndLeavesTheHandleHarmless) {
    int calls = 0;
    Common::DelayHandle handle = Common::DelayCall::Interval(100, [&] { ++calls; });
    Frames(10);
    Node::Destroy(hostNode_);
    // Taken after the host is gone, so any later call would show as a difference.
    const int before = calls;
    Frames(60);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(handle);
    // The handle still refers to the destroyed host, and Stop has to cope with that.
    Common::DelayCall::Stop(handle);

    Common::DelayHandle none = Common::DelayCall::Interval(100, [&] { ++calls; });
    EXPECT_FALSE(none) << "without a host nothing is started";
    // The message names the component whose absence kept the interval from starting.
    EXPECT_NE(engine::Log::Recent().find("UseForDelayTime"), std::string::npos);
}

// While its node is active, the component set as context carries the calls. Once the node is
// switched off, asking for the context falls back to the scene's UseForDelayTime.
TEST_F(DelayCallInterval, RunsOnTheContextWhileItIsSwitchedOn) {
    struct Host : engine::Behaviour {};
    Node* own = scene_->root()->CreateChild("Own");
    auto* context = own->AddComponent<Host>();
    Common::DelayCall::context = context;
    EXPECT_EQ(Common::DelayCall::Context(), context);
    Common::DelayHandle handle = Common::DelayCall::Interval(100, [] {});
    EXPECT_EQ(handle.host.get(), context);

    own->SetActive(false);
    EXPECT_EQ(Common::DelayCall::Context(), UseForDelayTime::Instance());
    // The fallback is also written into the static field. The Context() call above does that, so
    // this check has to follow it.
    EXPECT_EQ(Common::DelayCall::context.get(), UseForDelayTime::Instance());
}

// ---------------------------------------------------------------------------------------
using BackKeyBehaviour = MotionScene;

TEST_F(BackKeyBehaviour, TheBackKeyAsksTheHostToQuit) {
    // Stands in for the platform and records the name of each method called on it, answering true
    // each time.
    struct Host : HostBridge {
        std::vector<std::string> calls;
        bool CallStatic(const std::string& method) override {
            calls.push_back(method);
            return true;
        }
    } host;
    HostBridge::SetCurrent(&host);
    scene_->root()->CreateChild("CallAndroid")->AddComponent<CallAndroid>();
    scene_->root()->CreateChild("Back")->AddComponent<AndroidBackClick>();

    Frames(5);
    // Frames alone ask for nothing; it takes a press.
    EXPECT_TRUE(host.calls.empty());
    scene_->PressBack();
    // The press is answered in the frame that follows it, so one frame has to run before the
    // request can be seen.
    Frames(1);
    EXPECT_EQ(host.calls, std::vector<std::string>{"exitGame"});
    Frames(5);
    EXPECT_EQ(host.calls.size(), 1u) << "one press, one request";
    // The bridge holds the address of a local object, so it is let go before that object leaves
    // scope and later tests could reach it.
    HostBridge::SetCurrent(nullptr);
}

}  // namespace
