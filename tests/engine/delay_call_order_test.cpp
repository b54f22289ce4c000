// Repeating delayed calls that fall due in the same frame are made in the order they fall
// due, whichever object they run on and whenever their routine is stepped.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/DelayCall.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace {

struct OtherHost : engine::Behaviour {};

// One repeating call: its period, the object it runs on (0: the delay-time host, 1 another),
// and what it does on its first call besides noting its name.
struct Timer {
    const char* name;
    int milliseconds;
    int host = 0;
    const char* startsAtFirst = nullptr;  // schedules this call (on the delay-time host) ...
    int startsMilliseconds = 0;           // ... with this period
    const char* stopsAtFirst = nullptr;   // stops this call
};

struct Case {
    const char* what;
    std::vector<Timer> timers;  // scheduled in this order, before the first frame
    float frameSeconds;
    int frames;
    const char* expected;  // the calls in order, "|" at the end of each frame
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class DelayCallOrder : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Time::Reset();
        scene_ = std::make_unique<engine::Scene>();
        scene_->root()->CreateChild("DelayHost")->AddComponent<UseForDelayTime>();
        other_ = scene_->root()->CreateChild("Other")->AddComponent<OtherHost>();
        Common::DelayCall::context = nullptr;
    }
    void TearDown() override {
        Common::DelayCall::context = nullptr;
        scene_.reset();
    }

    void Schedule(const Timer& timer) {
        auto call = [this, timer, first = true]() mutable {
            calls_ += std::string(calls_.empty() ? "" : " ") + timer.name;
            if (!first) return;
            first = false;
            if (timer.startsAtFirst) Schedule(Timer{timer.startsAtFirst, timer.startsMilliseconds});
            if (timer.stopsAtFirst) Common::DelayCall::Stop(handles_[timer.stopsAtFirst]);
        };
        handles_[timer.name] = timer.host == 0 ? Common::DelayCall::Interval(timer.milliseconds, call)
                                               : Common::DelayCall::Interval(*other_, timer.milliseconds, call);
    }

    std::unique_ptr<engine::Scene> scene_;
    OtherHost* other_ = nullptr;
    std::map<std::string, Common::DelayHandle> handles_;
    std::string calls_;
};

TEST_P(DelayCallOrder, CallsDueInOneFrameRunByDueTimeThenBySchedule) {
    const Case& c = GetParam();
    for (const Timer& timer : c.timers) Schedule(timer);
    for (int frame = 0; frame < c.frames; ++frame) {
        scene_->Frame(c.frameSeconds);
        calls_ += calls_.empty() ? "|" : " |";
    }
    EXPECT_EQ(calls_, c.expected);
}

// Frames of 1/16 s (exact in binary) end at 0.0625, 0.125, 0.1875, 0.25.
constexpr float kSixteenth = 0.0625f;

const Case kCases[] = {
    {"an earlier due runs first though scheduled later", {{"X", 110}, {"Y", 105}}, kSixteenth, 2, "| Y X |"},
    {"due at the same moment: in the order scheduled", {{"X", 100}, {"Y", 100}}, kSixteenth, 2, "| X Y |"},
    {"on two objects, still by due time", {{"X", 120}, {"Y", 110, 1}, {"Z", 115}}, kSixteenth, 2, "| Y Z X |"},
    // X falls due at 0.1, 0.2 and 0.3, Y at 0.15 and 0.3: at 0.3 the one scheduled first.
    {"a long frame makes each call as often as it fell due, in turn",
     {{"X", 100}, {"Y", 150}},
     0.35f,
     1,
     "X Y X X Y |"},
    // Z is scheduled at 0.125, so it is due at 0.175 and 0.225, not in the frame that made it.
    {"a call scheduled by a call waits a period and then takes its turn",
     {{"X", 100, 0, "Z", 50}, {"Y", 150}},
     kSixteenth,
     4,
     "| X | Y Z | X Z |"},
    {"a call stopped by one made before it in the frame is not made",
     {{"X", 100, 0, nullptr, 0, "Y"}, {"Y", 110, 1}},
     kSixteenth,
     4,
     "| X | | X |"},
    // W last ran at 0.0625, so it falls due before X's 0.1.
    {"a call made once a frame comes before the later ones", {{"X", 100}, {"W", 0}}, kSixteenth, 2, "W | W X |"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DelayCallOrder, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* at = info.param.what; *at; ++at)
                                 if (std::isalnum(static_cast<unsigned char>(*at))) name += *at;
                             return name;
                         });

TEST(DelayCallStall, ALongStallMakesACallAtMostEightTimesAndThenKeepsItsPeriodFromThere) {
    engine::Log::SetQuiet(true);
    engine::Time::Reset();
    auto scene = std::make_unique<engine::Scene>();
    scene->root()->CreateChild("DelayHost")->AddComponent<UseForDelayTime>();
    Common::DelayCall::context = nullptr;
    int calls = 0;
    Common::DelayCall::Interval(100, [&] { ++calls; });
    scene->Frame(10.0f);  // a hundred periods
    EXPECT_EQ(calls, 8);
    scene->Frame(0.05f);
    EXPECT_EQ(calls, 8) << "the next call is one period after the stall";
    scene->Frame(0.05f);
    EXPECT_EQ(calls, 9);
    Common::DelayCall::context = nullptr;
}

}  // namespace
