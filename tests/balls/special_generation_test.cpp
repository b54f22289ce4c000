// The special mode's draw: which kinds a preview can get at which step, with which live
// balls, and how the live counts are kept.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "balls/SpecialBall.h"
#include "board/GameDefine.h"
#include "board/Round.h"
#include "board/RoundDraws.h"
#include "engine/GameEvent.h"
#include "persist/PreferenceStore.h"
#include "persist/save_fixture.h"

namespace {

using Kind = SpecialBallType;

class SpecialDraw : public save_test::FreshInstallTest {
protected:
    void SetUp() override {
        FreshInstallTest::SetUp();
        GameDefine::Init(GameModel::Special);
        save().SaveInit(GameModel::Special);
        SpecialBall::Instance().ResetCounts();
        RoundDraws::Start(20261224);
    }
    void TearDown() override {
        SpecialBall::Instance().ResetCounts();
        FreshInstallTest::TearDown();
    }
    // How often each kind comes out of `draws` draws, each from the same live counts.
    std::map<Kind, int> Draw(int step, int last, const std::map<Kind, int>& live, int draws = 3000) {
        std::map<Kind, int> seen;
        for (int i = 0; i < draws; ++i) {
            Round::Instance().SetSpecialSteps(step, last);
            for (size_t k = 0; k < SpecialBall::kKinds; ++k) {
                const auto kind = static_cast<Kind>(k);
                SpecialBall::Instance().SetLiveCount(kind, live.count(kind) ? live.at(kind) : 0);
            }
            seen[SpecialBall::Instance().RandomSpecialBallType()] += 1;
        }
        return seen;
    }
};

std::set<Kind> KindsOf(const std::map<Kind, int>& seen) {
    std::set<Kind> kinds;
    for (const auto& [kind, count] : seen) kinds.insert(kind);
    return kinds;
}

TEST_F(SpecialDraw, EachStepAndLiveBoardDrawsExactlyItsPool) {
    struct Case {
        const char* what;
        int step, last;
        std::map<Kind, int> live;
        std::set<Kind> kinds;  // the special kinds that come out; besides them only Normal may
    };
    const std::vector<Case> cases = {
        {"before step 19 nothing arises while no destroy ball lives", 18, 0, {}, {}},
        {"the first special ball of a round is a destroy ball", 19, 0, {}, {Kind::Destroy}},
        {"with a destroy ball live at step 20: no lightning or bomb yet, no second destroy",
         20,
         0,
         {{Kind::Destroy, 1}},
         {Kind::AddScore, Kind::AddGold, Kind::Colours, Kind::Freeze, Kind::Jump, Kind::Discolor, Kind::Armour,
          Kind::Devil}},
        {"from step 21 lightning and bombs join",
         21,
         0,
         {{Kind::Destroy, 1}},
         {Kind::AddScore, Kind::AddGold, Kind::Lightning, Kind::Colours, Kind::Bomb, Kind::Freeze, Kind::Jump,
          Kind::Discolor, Kind::Armour, Kind::Devil}},
        {"two live gold balls are the most",
         40,
         0,
         {{Kind::Destroy, 1}, {Kind::AddGold, 2}},
         {Kind::AddScore, Kind::Lightning, Kind::Colours, Kind::Bomb, Kind::Freeze, Kind::Jump, Kind::Discolor,
          Kind::Armour, Kind::Devil}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<Kind> seen = KindsOf(Draw(c.step, c.last, c.live));
        seen.erase(Kind::Normal);
        EXPECT_EQ(seen, c.kinds);
    }
}

// How often each kind comes out once every kind has arisen and a destroy ball lives: seven
// draws in ten go to the first pool and three to the second, each split by the kinds'
// weights; the destroy ball is at its most, so its picks are tried again.
TEST_F(SpecialDraw, KindsComeOutAsOftenAsTheirPoolAndWeightSay) {
    constexpr int kDraws = 20000;
    const auto seen = Draw(40, 0, {{Kind::Destroy, 1}}, kDraws);
    const double firstPool = 0.7 / 95, secondPool = 0.3 / 55;  // weights of the kinds that can come out
    const std::vector<std::pair<Kind, double>> expected = {
        {Kind::AddScore, 15 * firstPool},
        {Kind::AddGold, 20 * firstPool},
        {Kind::Lightning, 5 * firstPool},
        {Kind::Colours, 15 * firstPool},
        {Kind::Bomb, 10 * firstPool},
        {Kind::Freeze, 15 * firstPool},
        {Kind::Jump, 15 * firstPool},
        {Kind::Discolor, 15 * secondPool},
        {Kind::Armour, 20 * secondPool},
        {Kind::Devil, 20 * secondPool},
        {Kind::Destroy, 0.0},
    };
    for (const auto& [kind, share] : expected) {
        SCOPED_TRACE(SpecialBall::KindName(kind));
        const double got = seen.count(kind) ? seen.at(kind) / static_cast<double>(kDraws) : 0;
        EXPECT_NEAR(got, share, 0.012);
    }
}

TEST_F(SpecialDraw, FrostSplitObstacleAndCobwebAreNeverDrawn) {
    const auto seen = KindsOf(Draw(100, 0, {{Kind::Destroy, 1}}, 6000));
    for (Kind never : {Kind::Frost, Kind::Split, Kind::Obstacle, Kind::Cobweb}) EXPECT_EQ(seen.count(never), 0u);
}

TEST_F(SpecialDraw, SoonAfterTheLastSpecialBallSevenDrawsInTenGiveNothing) {
    const auto seen = Draw(30, 26, {{Kind::Destroy, 1}}, 4000);
    const double plain = seen.count(Kind::Normal) ? seen.at(Kind::Normal) / 4000.0 : 0;
    EXPECT_NEAR(plain, 0.7, 0.05);
    // From five steps on every draw is attempted.
    const auto later = Draw(30, 25, {{Kind::Destroy, 1}}, 4000);
    EXPECT_LT(later.count(Kind::Normal) ? later.at(Kind::Normal) / 4000.0 : 0, 0.1);
}

TEST_F(SpecialDraw, ADrawCountsTheBallLiveAndRemembersItsStepInTheStore) {
    Round::Instance().SetSpecialSteps(19, 0);
    ASSERT_EQ(SpecialBall::Instance().RandomSpecialBallType(), Kind::Destroy);
    EXPECT_EQ(SpecialBall::Instance().LiveCount(Kind::Destroy), 1);
    EXPECT_EQ(Round::Instance().State().lastSpecialStep, 19);
    EXPECT_EQ(PreferenceStore::GetInt("qx_kolu_sp_last_spball_count", 0), 19);
    EXPECT_EQ(save().SaveSpecialCount()[static_cast<size_t>(Kind::Destroy)], 1);
}

TEST_F(SpecialDraw, EndingALiveBallNeverGoesBelowNoneAndSecondStagesAreNotCounted) {
    SpecialBall& special = SpecialBall::Instance();
    special.SetSpecialBallsTypeDic(Kind::Bomb);
    EXPECT_EQ(special.LiveCount(Kind::Bomb), 0);
    special.SetLiveCount(Kind::Bomb, 2);
    special.SetSpecialBallsTypeDic(Kind::Bomb);
    EXPECT_EQ(special.LiveCount(Kind::Bomb), 1);
    EXPECT_EQ(save().SaveSpecialCount()[static_cast<size_t>(Kind::Bomb)], 1);
    const std::vector<int> before = special.Counts();
    special.SetSpecialBallsTypeDic(Kind::Armour_1);
    EXPECT_EQ(special.Counts(), before);
}

TEST_F(SpecialDraw, ClearingTheSavedRoundClearsTheLiveCountsAndTellsEveryOtherListener) {
    SpecialBall::Instance().SetLiveCount(Kind::Jump, 1);
    // Another listener of the save: it hears the clearing beside the special balls, and
    // neither unhooks the other.
    int heard = 0;
    engine::OwnerToken listening;
    save().onSavedRoundCleared.Connect(listening, [&] { ++heard; });
    Round::Instance().ClearSavedRound();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(SpecialBall::Instance().LiveCount(Kind::Jump), 0);
    EXPECT_EQ(save().SaveSpecialCount(), std::vector<int>(SpecialBall::kKinds, 0));
}

TEST_F(SpecialDraw, StoredCountsReadBackAndABadOneReadsNone) {
    std::vector<int> stored(SpecialBall::kKinds, 0);
    stored[static_cast<size_t>(Kind::Colours)] = 2;
    stored[static_cast<size_t>(Kind::Bomb)] = -3;
    save().SetSaveSpecialCount(stored);
    SpecialBall::Instance().Init();
    EXPECT_EQ(SpecialBall::Instance().LiveCount(Kind::Colours), 2);
    EXPECT_EQ(SpecialBall::Instance().LiveCount(Kind::Bomb), 0);
}

TEST(SpecialWeights, AWeightedPickFollowsTheWeightsAndNoWeightPicksTheFirst) {
    RoundDraws::Start(7);
    EXPECT_EQ(SpecialBall::ProbabilityRandomNumber({0, 0, 0}), 0);
    EXPECT_EQ(SpecialBall::ProbabilityRandomNumber({}), 0);
    std::vector<int> picks(3, 0);
    for (int i = 0; i < 6000; ++i) picks[static_cast<size_t>(SpecialBall::ProbabilityRandomNumber({1, 0, 3}))] += 1;
    EXPECT_EQ(picks[1], 0);
    EXPECT_NEAR(picks[2] / 6000.0, 0.75, 0.03);
}

}  // namespace
