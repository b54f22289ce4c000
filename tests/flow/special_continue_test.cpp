// A special round left at any settled turn, even by a killed process, continues with every
// kind, bomb variant, age, step counter and live count as it was.
#include <gtest/gtest.h>

#include <string>

#include "balls/RoundSaving.h"
#include "board/Round.h"
#include "flow/special_support.h"
#include "persist/PreferenceStore.h"

using namespace special_support;

namespace {

// Every kind once, the bomb in each of its variants.
const char* const kEveryKind =
    "R+ B$ G! Y* W- O| P# Rf Bx\n"
    "Gj Yi W~ Os Po Ra Bd Gw YI\n"
    "WA OD PW .  .  .  .  .  . \n"
    "R  .  .  .  .  .  .  .  B \n";

// Gives null for an empty cell. The tests here dereference the result directly, so they ask only
// for cells their picture has filled.
Ball* BallAt(int x, int y) {
    GridManager& board = *GridManager::Instance();
    return board.BallByGrid().Get(board.GetGridArray(x, y));
}

// The first number is the round's current step, the second the step kept as lastSpecialStep.
void SetSteps(int step, int last) { Round::Instance().SetSpecialSteps(step, last); }

TEST(SpecialContinue, EveryKindComesBackAfterAKillWithItsAgeCountsAndSteps) {
    TestGame game;
    StartSpecial(game);
    SetSteps(30, 27);
    SetSpecialBoard(kEveryKind);
    // The value 28 differs from both step counters, 30 and 27, so a ball restored with either of
    // those instead of its own age fails the check below.
    BallAt(2, 0)->startStep = 28;  // the lightning has two of its four steps behind it
    BallManager::Instance()->randomBallList[1]->SetSpecialBallType(SpecialBallType::Colours);
    // Setting the kind on a preview ball does not raise its live count, so the test adds one by
    // hand; without it the counts and the balls would disagree.
    SpecialBall::Instance().SetLiveCount(SpecialBallType::Colours,
                                         SpecialBall::Instance().LiveCount(SpecialBallType::Colours) + 1);
    ASSERT_TRUE(LiveCountsMatchTheBalls());
    SaveSettledRound();
    // These are copies, because the game they are read from is about to be killed.
    const std::string picture = Compact(SpecialPicture());
    const std::vector<int> counts = SpecialBall::Instance().Counts();
    const nlohmann::json preview = game.Dump()["preview"];

    game.Kill();
    game.ReportLogin();
    // The true asks for the saved round; the next test passes false there and gets a new one.
    StartSpecial(game, true, false);

    EXPECT_EQ(Compact(SpecialPicture()), picture);
    EXPECT_EQ(game.Dump()["preview"], preview);
    EXPECT_EQ(SpecialBall::Instance().Counts(), counts);
    EXPECT_TRUE(LiveCountsMatchTheBalls());
    EXPECT_EQ(Round::Instance().State().gameStep, 30);
    EXPECT_EQ(Round::Instance().State().lastSpecialStep, 27);
    EXPECT_EQ(BallAt(2, 0)->startStep, 28);
    EXPECT_NE(BallAt(1, 2)->EffObj.get(), nullptr) << "a restored devil's mark shows";
    EXPECT_FALSE(GameSave::Instance().g_bIsLoadGame) << "the load ended with its settle";
}

TEST(SpecialContinue, ANewRoundStartsWithoutLiveBallsOrSteps) {
    TestGame game;
    StartSpecial(game);
    SetSteps(30, 27);
    SetSpecialBoard(kEveryKind);
    // A round full of live kinds is on record, so anything the new round wrongly took over from it
    // would show.
    SaveSettledRound();
    game.Kill();
    game.ReportLogin();
    StartSpecial(game, false, false);
    EXPECT_EQ(SpecialBall::Instance().Counts(), std::vector<int>(SpecialBall::kKinds, 0));
    EXPECT_TRUE(LiveCountsMatchTheBalls());
    // The bound is one rather than zero, so a start that already counts a step still passes.
    EXPECT_LE(Round::Instance().State().gameStep, 1);
}

TEST(SpecialLife, AKindRevertsOnlyOnceMoreStepsThanItsLifeHavePassed) {
    struct Case {
        const char* mark;
        int setAt, now;
        bool special;
    };
    // The age is now minus setAt, and a kind lasts through an age equal to its life. For f an age
    // of 15 - 10 = 5 keeps it and 6 reverts it; for the exclamation mark 4 keeps it and 5 reverts
    // it. The marks +, a and A are still special after 500 steps.
    const std::vector<Case> cases = {
        {"f", 10, 15, true},  {"f", 10, 16, false}, {"!", 10, 14, true}, {"!", 10, 15, false}, {"*", 10, 16, false},
        {"j", 10, 15, false}, {"+", 0, 500, true},  {"a", 0, 500, true}, {"A", 0, 500, true},
    };
    TestGame game;
    StartSpecial(game);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mark) + " set at " + std::to_string(c.setAt) + ", now " + std::to_string(c.now));
        SetSpecialBoard(std::string("R") + c.mark + "\n");
        Ball* ball = BallAt(0, 0);
        // The age is set after the board, since SetSpecialBoard puts a new ball on the cell for
        // each case.
        ball->startStep = c.setAt;
        Round::Instance().SetSpecialSteps(c.now, Round::Instance().State().lastSpecialStep);
        // Called directly so that one ball is updated without a whole drop and its new balls.
        ball->MoveCallBack();
        EXPECT_EQ(ball->SpecialBallType != SpecialBallType::Normal, c.special);
        // A kind that reverts must also leave its live count, or the counts would drift from the
        // balls.
        EXPECT_TRUE(LiveCountsMatchTheBalls());
    }
}

}  // namespace

namespace {

TEST(SpecialDump, AScriptSeesTheStepsTheLiveBallsAndTheBombVariants) {
    TestGame game;
    StartSpecial(game);
    SetSteps(30, 27);
    SetSpecialBoard("R- B| G#\n");
    const nlohmann::json special = game.Dump()["special"];
    EXPECT_EQ(special["step"], 30);
    EXPECT_EQ(special["last_special_step"], 27);
    // The three variants share one live count and are told apart only by bomb_type, which holds -1
    // where there is no bomb.
    EXPECT_EQ(special["live"]["Bomb"], 3);
    EXPECT_EQ(special["live"]["Jump"], 0);
    EXPECT_EQ(special["bomb_type"][0][0], 0);
    EXPECT_EQ(special["bomb_type"][0][1], 1);
    EXPECT_EQ(special["bomb_type"][0][2], 2);
    EXPECT_EQ(special["bomb_type"][0][3], -1);
    EXPECT_EQ(game.Dump()["board"]["kind"][0][0], static_cast<int>(SpecialBallType::Bomb));
}

// The null lets a script tell that the round has no special state, instead of reading steps and
// counts left at zero.
TEST(SpecialDump, OutsideASpecialRoundThereIsNone) {
    TestGame game;
    StartMode(game, "Classic9x9Btn");
    EXPECT_TRUE(game.Dump()["special"].is_null());
}

}  // namespace
