// A whole game played from the keyboard through the script driver: Tab and Enter through the
// login page and the lobby, the arrows and Enter on the board, a prop key, P and Escape.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ScriptDriver.h"
#include "support/TestGame.h"

namespace {

class KeyboardPlayTest : public ::testing::Test {
protected:
    // Runs script lines and answers the last dump among them (null when there is none).
    nlohmann::json Run(const std::string& script) {
        ScriptDriver driver(game.app());
        std::istringstream in(script);
        std::ostringstream out, err;
        EXPECT_EQ(driver.Run(in, out, err), 0) << err.str();
        nlohmann::json last;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line[0] == '{') last = nlohmann::json::parse(line);
        return last;
    }
    // Tabs on until the control is in focus; false when a round of every control missed it.
    bool FocusOn(const std::string& path) {
        for (int i = 0; i < 40; ++i)
            if (Run("key Tab\ndump\n")["focus"] == path) return true;
        return false;
    }
    // Walks the cursor from where it is to cell (x, y).
    void CursorTo(int x, int y) {
        nlohmann::json at = Run("dump\n")["cursor"];
        ASSERT_TRUE(at.is_array());
        std::string keys;
        for (int dx = x - at[0].get<int>(); dx != 0; dx += dx > 0 ? -1 : 1)
            keys += dx > 0 ? "key Right\n" : "key Left\n";
        for (int dy = y - at[1].get<int>(); dy != 0; dy += dy > 0 ? -1 : 1) keys += dy > 0 ? "key Down\n" : "key Up\n";
        EXPECT_EQ(Run(keys + "dump\n")["cursor"], nlohmann::json::array({x, y}));
    }
    TestGame game;
};

TEST_F(KeyboardPlayTest, AWholeGameFromTheKeyboard) {
    const std::string panel = "UI_LoginPage/obj_privaceAndAgreement/Panel/";
    ASSERT_TRUE(FocusOn(panel + "btn_accept_select"));
    Run("key Enter\n");
    EXPECT_TRUE(game.IsActive(panel + "btn_accept_select/switch_on"));
    ASSERT_TRUE(FocusOn(panel + "btn_accept"));
    Run("key Space\n");
    game.Advance(0.2);
    game.ReportLogin();
    ASSERT_TRUE(game.IsOpen("UI_Lobby"));

    // Off the board Escape is the back key, as before.
    Run("key Escape\n");
    EXPECT_EQ(game.host().Count("exitGame"), 1);

    ASSERT_TRUE(FocusOn("UI_Lobby/BG/Classic9x9Btn"));
    nlohmann::json dump = Run("key Enter\nwait 3\ndump\n");
    ASSERT_EQ(dump["state"], "State_GameMoveBall");
    EXPECT_TRUE(dump["focus"].is_null()) << "the lobby's button went with the lobby";
    EXPECT_TRUE(dump["cursor"].is_null()) << "the cursor shows once the keyboard is used";

    // The first arrow shows the cursor in the middle; Enter selects a ball, then moves it.
    EXPECT_EQ(Run("key Up\ndump\n")["cursor"], nlohmann::json::array({4, 4}));
    const auto& colours = dump["board"]["colour"];
    int ballX = -1, ballY = -1, colour = -1;
    for (int y = 0; y < 9 && ballX < 0; ++y)
        for (int x = 0; x < 9 && ballX < 0; ++x)
            if (colours[y][x] != -1) ballX = x, ballY = y, colour = colours[y][x];
    ASSERT_GE(ballX, 0);
    int targetX = -1, targetY = ballY;
    for (int x = 0; x < 9 && targetX < 0; ++x)
        if (colours[ballY][x] == -1 && std::abs(x - ballX) > 1) targetX = x;
    ASSERT_GE(targetX, 0);
    CursorTo(ballX, ballY);
    Run("key Enter\n");
    CursorTo(targetX, targetY);
    dump = Run("key Enter\nwait 2\ndump\n");
    EXPECT_EQ(dump["board"]["colour"][targetY][targetX], colour) << "the ball walked to the cursor";
    EXPECT_EQ(dump["board"]["colour"][ballY][ballX], -1);
    EXPECT_EQ(dump["state"], "State_GameMoveBall");

    // 1 arms the first prop of the bar, the hammer, whose hint shows.
    EXPECT_FALSE(Run("dump\n")["texts"].contains("UI_Game/BG/PropText"));
    EXPECT_TRUE(Run("key 1\ndump\n")["texts"].contains("UI_Game/BG/PropText"));

    // P pauses; the board is covered, so the cursor hides, and Tab walks the pause screen.
    dump = Run("key P\nwait 0.5\ndump\n");
    EXPECT_EQ(dump["screens"].back(), "UI_Pause");
    EXPECT_TRUE(dump["cursor"].is_null());
    ASSERT_TRUE(FocusOn("UI_Pause/BG/ContinueBtn"));
    dump = Run("key Enter\nframes 2\ndump\n");
    EXPECT_NE(dump["screens"].back(), "UI_Pause");
    EXPECT_EQ(dump["cursor"], nlohmann::json::array({targetX, targetY})) << "back on the board where it was";

    // Escape is the back key: in a round it pauses, and on the pause screen it resumes.
    dump = Run("key Escape\nwait 0.5\ndump\n");
    EXPECT_EQ(dump["screens"].back(), "UI_Pause");
    dump = Run("key Escape\nwait 0.5\ndump\n");
    EXPECT_NE(dump["screens"].back(), "UI_Pause");
    EXPECT_EQ(dump["state"], "State_GameMoveBall");
    EXPECT_EQ(game.host().Count("exitGame"), 1) << "only the lobby's back key leaves";
}

// A tap puts the keyboard's cursor away; the next arrow (or Enter) brings it back where it was
// without moving it, so no key acts on a cell the player cannot see.
TEST_F(KeyboardPlayTest, ATapHidesTheCursorAndTheNextKeyShowsItWhereItWas) {
    game.AcceptAgreementAndLogIn();
    game.Advance(3);
    game.Tap("UI_Lobby/BG/Classic9x9Btn");
    nlohmann::json dump = Run("wait 3\ndump\n");
    ASSERT_EQ(dump["state"], "State_GameMoveBall");
    // A ball with a free cell to its right.
    const nlohmann::json colours = dump["board"]["colour"];
    int freeX = -1, freeY = -1, ballX = -1, ballY = -1;
    for (int y = 0; y < 9 && freeX < 0; ++y)
        for (int x = 0; x + 1 < 9 && freeX < 0; ++x)
            if (colours[y][x] != -1 && colours[y][x + 1] == -1) ballX = x, ballY = y, freeX = x + 1, freeY = y;
    ASSERT_GE(freeX, 0);
    Run("key Up\n");
    CursorTo(freeX, freeY);

    // The finger selects the ball beside the cursor.
    dump = Run("cell " + std::to_string(ballX) + " " + std::to_string(ballY) + "\ndump\n");
    EXPECT_TRUE(dump["cursor"].is_null()) << "the tap put the cursor away";

    dump = Run("key Enter\nwait 2\ndump\n");
    EXPECT_EQ(dump["cursor"], nlohmann::json::array({freeX, freeY})) << "Enter shows the cursor where it was";
    EXPECT_EQ(dump["board"]["colour"][freeY][freeX], -1) << "and taps nothing the player could not see";
    dump = Run("key Enter\nwait 2\ndump\n");
    EXPECT_EQ(dump["board"]["colour"][freeY][freeX], colours[ballY][ballX]) << "the next Enter moves the ball";

    // The finger selects it again.
    EXPECT_TRUE(Run("cell " + std::to_string(freeX) + " " + std::to_string(freeY) + "\ndump\n")["cursor"].is_null());
    EXPECT_EQ(Run("key Left\ndump\n")["cursor"], nlohmann::json::array({freeX, freeY}))
        << "the first arrow after a tap shows the cursor without moving it";
    EXPECT_EQ(Run("key Left\ndump\n")["cursor"], nlohmann::json::array({freeX - 1, freeY}));
}

TEST_F(KeyboardPlayTest, AnUnknownKeyIsABadLine) {
    ScriptDriver driver(game.app());
    std::istringstream in("key F13\n");
    std::ostringstream out, err;
    EXPECT_EQ(driver.Run(in, out, err), 1);
    EXPECT_NE(err.str().find("key needs one of"), std::string::npos) << err.str();
}

}  // namespace
