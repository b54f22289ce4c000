// A round played again from its code: the same first drop and preview, and the same drops after
// the same moves, whatever the run's seed; a mistyped code refused; a challenge's round kept
// apart from the mode's saved round, both continued after a kill; the scores compared at its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RoundBot.h"
#include "board/GridManager.h"
#include "board/Round.h"
#include "engine/RandomStream.h"
#include "flow/round_support.h"
#include "meta/ChallengeCode.h"
#include "persist/GameSave.h"
#include "support/RecordedDevice.h"
#include "ui/UIManager.h"

using namespace round_support;

namespace {

// The moves a player makes, the same in every run: picks of a stream of the test's own among
// the balls and the free cells they reach, both in board order.
class SamePlayer {
public:
    // Two runs stay in step only while their boards match: the picks index into lists built from
    // the board, so one differing cell changes the sizes passed to Below and the moves after it.
    // False means there is no ball, no free cell, or no reachable pair found in 400 attempts.
    bool Move(TestGame& game) {
        GridManager& board = *GridManager::Instance();
        std::vector<Grid*> balls, free;
        // One count bounds both axes, so the board is taken as square.
        const int n = GameDefine::mapRowCount;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                Grid* cell = board.GetGridArray(x, y);
                (board.BallByGrid().Get(cell) ? balls : free).push_back(cell);
            }
        if (balls.empty() || free.empty()) return false;
        // Taken once before the attempts, since nothing on the board changes until the two taps.
        const RoutingMap map = board.GetMoveMap();
        for (int attempt = 0; attempt < 400; ++attempt) {
            Grid* from = balls[picks_.Below(balls.size())];
            Grid* to = free[picks_.Below(free.size())];
            // An unreachable pair is dropped but its two picks stay spent; the replay spends them
            // too, because it meets the same board.
            if (!round_bot::Reaches(map, from, to)) continue;
            TapCell(game, from->x, from->y);
            TapCell(game, to->x, to->y);
            return true;
        }
        return false;
    }

private:
    // The fixed seed gives each new SamePlayer the same picks from the beginning. To carry on a
    // sequence after a kill, keep the same object; a new one would start the picks over.
    engine::RandomStream picks_{77};
};

// What the player sees of the round at a settled turn: the board and the preview.
nlohmann::json Seen(TestGame& game) {
    const nlohmann::json dump = game.Dump();
    // The challenge's code and target are left out, so a round can be compared with its replay on
    // what is on the board alone.
    return {{"board", dump["board"]}, {"preview", dump["preview"]}, {"score", dump["score"]}};
}

// Plays moves until `turns` are made or the round is lost, past level-ups; what was seen after
// each settled turn, the round's start first.
std::vector<nlohmann::json> Play(TestGame& game, SamePlayer& player, int turns) {
    // With the start at index 0, index n is the view after n moves: 12 moves give 13 entries. A
    // round lost early gives fewer, so comparing sizes also compares where two runs ended.
    std::vector<nlohmann::json> seen{Seen(game)};
    for (int turn = 0; turn < turns; ++turn) {
        if (!player.Move(game)) break;
        // A wait that fails may mean a level-up screen is open; it is continued and the wait
        // repeated, three times at most. Nothing waits after the third pass, so the state is read
        // once more below.
        for (int step = 0; step < 3 && !WaitFor(game, "State_GameMoveBall", 8); ++step)
            if (State(game) == "State_GameUpgrade") game.Tap("UI_Upgrade/BG/ContinueBtn");
        // A lost round stops here without an entry, which keeps back() the last settled turn.
        if (State(game) != "State_GameMoveBall") break;
        seen.push_back(Seen(game));
    }
    return seen;
}

// ASSERT_TRUE returns from this helper alone; the calling test goes on to its own checks.
void OpenChallengeDialog(TestGame& game) {
    game.Tap("UI_Lobby/BG/ChallengeBtn");
    game.Advance(0.5);
    ASSERT_TRUE(game.IsOpen("UI_Challenge"));
}

// From the lobby: the code typed into the challenge dialog and played.
void PlayCode(TestGame& game, const std::string& code) {
    OpenChallengeDialog(game);
    // The dialog may open with a code already entered, such as that of an unfinished challenge,
    // and typing would add to it.
    game.Tap("UI_Challenge/BG/ClearBtn");
    game.Type(code);
    game.Tap("UI_Challenge/BG/PlayBtn");
}

// The round's own code, which carries no score to beat even if the code typed in did; the target
// stands beside it in the dump.
std::string CodeOf(TestGame& game) { return game.Dump()["challenge"]["code"].get<std::string>(); }

TEST(ChallengeRound, ARoundPlayedAgainFromItsCodeDropsTheSameBallsMoveForMove) {
    std::string code;
    std::vector<nlohmann::json> first;
    {
        TestGame game;
        StartMode(game, "Classic9x9Btn");
        code = CodeOf(game);
        SamePlayer player;
        first = Play(game, player, 30);
    }
    // Keeps the comparison from passing on a round that was lost after a few moves: at least 20
    // settled turns must follow the start.
    ASSERT_GT(first.size(), 20u);

    TestGame::Setup setup;
    setup.seed = 98765;  // another run: its fresh seeds and its screens' draws differ
    TestGame again(setup);
    again.AcceptAgreementAndLogIn();
    PlayCode(again, code);
    ASSERT_TRUE(WaitFor(again, "State_GameMoveBall"));
    EXPECT_EQ(CodeOf(again), code);
    EXPECT_EQ(again.Dump()["challenge"]["target"], nullptr);
    SamePlayer player;
    const std::vector<nlohmann::json> replayed = Play(again, player, 30);
    // The loop below indexes both lists by the size of the first, so a difference in length has to
    // stop the test here.
    ASSERT_EQ(replayed.size(), first.size());
    for (size_t turn = 0; turn < first.size(); ++turn) EXPECT_EQ(replayed[turn], first[turn]) << "turn " << turn;
}

TEST(ChallengeRound, EachModeAndEverySeedMakeARoundOfTheirOwn) {
    TestGame game;
    StartMode(game, "Classic9x9Btn");
    const std::string first = CodeOf(game);
    const nlohmann::json start = Seen(game);
    game.Tap(UIManager::Instance()->GameScreenName() + "/BG/PauseBtn");
    game.Advance(0.5);
    // The pause screen must show the same code as the dump, as this is where a player reads it.
    EXPECT_EQ(game.TextAt("UI_Pause/BG/Code"), "对局码 " + first);
    game.Tap("UI_Pause/BG/RestartBtn");
    game.Tap("UI_Pause/BG/RestartHintBg/btn_make_sure");
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    EXPECT_NE(CodeOf(game), first) << "a restarted round is a new round, with a code of its own";
    EXPECT_NE(Seen(game), start);

    const ChallengeCode::Round read = *ChallengeCode::Parse(first).round;
    EXPECT_EQ(read.mode, GameModel::Classic9x9);
    // The target is an optional: this asks that none is present, not that it is zero.
    EXPECT_FALSE(read.target);
}

TEST(ChallengeRound, AMistypedCodeIsRefusedAndNothingStarts) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    const std::string code = ChallengeCode::Format({GameModel::Special, 4242, 300});
    // Swapping two equal characters would leave the code right, and a hyphen is no place of the
    // code, so both are passed over. In a code beginning 1123 the search stops at index 1 and the
    // swap gives 1213.
    size_t swap = 0;  // the first two neighbours that differ
    while (code[swap] == code[swap + 1] || code[swap] == '-' || code[swap + 1] == '-') ++swap;
    std::string swapped = code;
    std::swap(swapped[swap], swapped[swap + 1]);
    // In order: one wrong character (7, or 8 where a 7 already stands), two neighbours swapped, a
    // letter O, one place too many and one too few. The hyphens are not counted: the code is 19
    // characters long but has 16 places, so one more is reported as 17.
    struct Case {
        std::string typed, says;
    } cases[] = {
        {std::string(1, code[0] == '7' ? '8' : '7') + code.substr(1), "对局码有误，请逐位核对"},
        {swapped, "对局码有误，请逐位核对"},
        {"O" + code.substr(1), "对局码里没有字母 O，请输入 0"},
        {code + "7", "对局码有 16 位，这里有 17 位"},
        // Still being typed: what to type, and nothing to play yet.
        {code.substr(0, 18), "输入好友发来的 16 位对局码"},
    };
    OpenChallengeDialog(game);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        game.Tap("UI_Challenge/BG/ClearBtn");
        game.Type(c.typed);
        EXPECT_EQ(game.TextAt("UI_Challenge/BG/Message"), c.says);
        EXPECT_FALSE(game.IsReachable("UI_Challenge/BG/PlayBtn"));
        // The tap is tried as well, so the refusal does not rest on the button's reported state
        // alone.
        EXPECT_NE(game.TapError("UI_Challenge/BG/PlayBtn"), "");
        EXPECT_TRUE(game.IsOpen("UI_Challenge"));
    }
    // A short code grows to the right one, key by key.
    game.Tap("UI_Challenge/BG/ClearBtn");
    // 17 characters, then a key makes 18; Z fills the last place, erasing it returns to 18, and
    // the right key completes the 19.
    game.Type(code.substr(0, 17));
    game.Tap("UI_Challenge/BG/Keys/Key_" + std::string(1, code[17]));
    game.Tap("UI_Challenge/BG/Keys/Key_Z");
    game.Tap("UI_Challenge/BG/EraseBtn");
    game.Tap("UI_Challenge/BG/Keys/Key_" + std::string(1, code[18]));
    EXPECT_EQ(game.TextAt("UI_Challenge/BG/Entry/Text"), code);
    EXPECT_EQ(game.TextAt("UI_Challenge/BG/Message"), "奇幻模式 9×9 · 要超过 300 分");
    game.Tap("UI_Challenge/BG/PlayBtn");
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    // The expected code is formatted without a target, although the one typed in held 300.
    EXPECT_EQ(game.Dump()["challenge"], (nlohmann::json{{"code", ChallengeCode::Format({GameModel::Special, 4242, {}})},
                                                        {"target", 300},
                                                        {"mode", "Special"}}));
}

TEST(ChallengeRound, TheCommandLinesCodeOpensOnceThePlayerReachesTheLobby) {
    const std::string code = ChallengeCode::Format({GameModel::Classic7x7, 31337, 1500});
    TestGame::Setup setup;
    setup.challenge = "https://lineup.example/#challenge=" + code;
    TestGame game(setup);
    // The code is given before login, so the game has to hold it until the lobby is reached.
    EXPECT_FALSE(game.IsOpen("UI_Challenge")) << "the login page comes first";
    game.AcceptAgreementAndLogIn();
    game.Advance(0.5);
    ASSERT_TRUE(game.IsOpen("UI_Challenge"));
    // The entry holds the code alone, without the link around it.
    EXPECT_EQ(game.TextAt("UI_Challenge/BG/Entry/Text"), code);
    game.Tap("UI_Challenge/BG/PlayBtn");
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    EXPECT_EQ(game.Dump()["board"]["size"], 7);
    EXPECT_EQ(game.Dump()["challenge"]["target"], 1500);
}

// Saved round and challenge round side by side: each continues after a kill as it was left,
// and the continued challenge drops what it would have dropped had it never stopped.
TEST(ChallengeRound, AKillContinuesTheChallengeAndTheSavedRoundAlike) {
    const std::string code = ChallengeCode::Format({GameModel::Classic9x9, 555, std::nullopt});
    std::vector<nlohmann::json> straight;
    {
        TestGame game;
        game.AcceptAgreementAndLogIn();
        PlayCode(game, code);
        ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
        SamePlayer player;
        straight = Play(game, player, 12);
    }
    // The start and 12 moves. A round lost sooner would leave too little to set against the two
    // halves.
    ASSERT_EQ(straight.size(), 13u);

    TestGame game;
    StartMode(game, "Classic9x9Btn");
    // A player of its own for the saved round: its three moves would otherwise use up picks and
    // the challenge would no longer follow the straight run.
    SamePlayer ownPlayer;
    const nlohmann::json own = Play(game, ownPlayer, 3).back();
    game.Tap(UIManager::Instance()->GameScreenName() + "/BG/PauseBtn");
    game.Advance(0.5);
    game.Tap("UI_Pause/BG/SaveBtn");
    game.Advance(1);

    PlayCode(game, code);
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    // Outlives the kill, so the moves after it take up the picks where the first five left off.
    SamePlayer player;
    std::vector<nlohmann::json> halves = Play(game, player, 5);
    game.Kill();

    game.ReportLogin();
    game.Tap("UI_Lobby/BG/Classic9x9Btn");
    game.Tap("UI_LoadTips/BG/SaveGame");
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    EXPECT_EQ(Seen(game), own) << "the mode's saved round is as it was left";
    EXPECT_EQ(game.Dump()["challenge"]["target"], nullptr);
    // Leaves the saved round again, as the challenge dialog is opened from the lobby.
    game.Tap(UIManager::Instance()->GameScreenName() + "/BG/PauseBtn");
    game.Advance(0.5);
    game.Tap("UI_Pause/BG/SaveBtn");
    game.Advance(1);

    // The dialog offers the unfinished challenge; playing it offers to continue it.
    OpenChallengeDialog(game);
    EXPECT_EQ(game.TextAt("UI_Challenge/BG/Entry/Text"), code);
    game.Tap("UI_Challenge/BG/PlayBtn");
    ASSERT_TRUE(game.IsOpen("UI_LoadTips"));
    game.Tap("UI_LoadTips/BG/SaveGame");
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    EXPECT_EQ(Seen(game), halves.back()) << "the challenge's round is as it was left";
    const std::vector<nlohmann::json> rest = Play(game, player, 7);
    // The first view of the rest is the continued round before a move, already the last of the
    // first half. Skipping it gives 6 + 7 = 13, the length of the straight run.
    halves.insert(halves.end(), rest.begin() + 1, rest.end());
    ASSERT_EQ(halves.size(), straight.size());
    for (size_t turn = 0; turn < straight.size(); ++turn) EXPECT_EQ(halves[turn], straight[turn]) << "turn " << turn;
}

TEST(ChallengeRound, TheEndComparesTheScoresAndTheScoreCountsForTheRecords) {
    struct Case {
        int32_t score;
        const char* says;
    } cases[] = {
        {1200, "超过了好友的 1000 分，你赢了！"},
        {1000, "与好友同为 1000 分"},
        {640, "好友 1000 分，还差 360 分"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // A new game for each case: the scores fall from 1200 to 640, so a record carried over
        // would hide the lower ones.
        TestGame game;
        game.AcceptAgreementAndLogIn();
        PlayCode(game, ChallengeCode::Format({GameModel::Arder9x9, 8, 1000}));
        ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
        // The score is set and the game-over screen opened directly, which spares playing until
        // the board is full.
        Round::Instance().SetScore(c.score);
        UIManager::Instance()->GetUI("UI_GameOver", true);
        game.Advance(0.5);
        EXPECT_EQ(game.TextAt("UI_GameOver/BG/Challenge"), c.says);
        // The code offered holds the player's own score in place of the friend's 1000, also after
        // a loss: 640 gives a code to beat 640.
        const std::string toBeat = ChallengeCode::Format({GameModel::Arder9x9, 8, c.score});
        EXPECT_EQ(game.TextAt("UI_GameOver/BG/Code"), "对局码 " + toBeat);
        EXPECT_EQ(GameSave::Instance().GetStaticModeHighScore(), 0) << "another mode's record";
        // HighScore() takes no mode, so the mode is chosen first.
        GameSave::Instance().SaveInit(GameModel::Arder9x9);
        EXPECT_EQ(GameSave::Instance().HighScore(), c.score) << "the mode's record";

        // The share dares friends with the code of this score, and a phone's sheet links to it.
        game.Tap("UI_GameOver/BG/ShareBtn");
        ASSERT_EQ(game.chatHost().shared.size(), 2u);
        EXPECT_NE(game.chatHost().shared[0].find(toBeat), std::string::npos) << game.chatHost().shared[0];
    }
}

TEST(ChallengeRound, APhonesShareSheetLinksToTheChallenge) {
    // Declared before the game, so the share sheet is set when the game starts and the device is
    // destroyed after it.
    RecordedDevice device;
    device->shareSheet = true;
    TestGame game;
    StartMode(game, "SpecialBtn");
    Round::Instance().SetScore(77);
    UIManager::Instance()->GetUI("UI_GameOver", true);
    game.Advance(0.5);
    game.Tap("UI_GameOver/BG/ShareBtn");
    game.Advance(0.5);
    ASSERT_EQ(device->sheets.size(), 1u);
    const std::string& link = device->sheets[0].request.linkFragment;
    // A search from position 0 backwards can match only at the start, so this is a prefix test;
    // the prefix is 10 characters long, which is where the code is cut below.
    ASSERT_EQ(link.rfind("challenge=", 0), 0u) << link;
    const std::string code = link.substr(10);
    EXPECT_NE(device->sheets[0].request.title.find(code), std::string::npos);
    const ChallengeCode::Round dared = *ChallengeCode::Parse(code).round;
    EXPECT_EQ(dared.target, 77);
    // Only the seeds are compared, because the two codes differ in their target: 77 in the shared
    // one, none in the round's own.
    EXPECT_EQ(dared.seed, ChallengeCode::Parse(CodeOf(game)).round->seed);
}

TEST(ChallengeRound, AChallengeRestartedIsTheSameRoundAgain) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    const std::string code = ChallengeCode::Format({GameModel::Classic9x9, 99, 10});
    PlayCode(game, code);
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    const nlohmann::json start = Seen(game);
    SamePlayer player;
    // Two moves take the board away from its start, so the comparison after the restart shows that
    // it was set up anew. An ordinary round gets a new code on the same path.
    Play(game, player, 2);
    game.Tap(UIManager::Instance()->GameScreenName() + "/BG/PauseBtn");
    game.Advance(0.5);
    game.Tap("UI_Pause/BG/RestartBtn");
    game.Tap("UI_Pause/BG/RestartHintBg/btn_make_sure");
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    EXPECT_EQ(Seen(game), start);
    EXPECT_EQ(game.Dump()["challenge"]["target"], 10);
}

}  // namespace
