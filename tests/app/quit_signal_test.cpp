// The game told to terminate (SIGTERM, as a session's logout or a service manager sends it)
// quits as its own exit does: it saves the settled round, and the next start continues it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "support/ScriptedGame.h"

namespace {

// A ball beside a free cell, as the move (x, y) → (toX, toY): one step is always a route.
std::optional<std::array<int, 4>> OneStepMove(const nlohmann::json& dump) {
    const auto& colours = dump["board"]["colour"];
    const int n = dump["board"]["size"].get<int>();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x + 1 < n; ++x) {
            const int here = colours[y][x].get<int>(), right = colours[y][x + 1].get<int>();
            if (here >= 0 && right < 0) return std::array<int, 4>{x, y, x + 1, y};
            if (here < 0 && right >= 0) return std::array<int, 4>{x + 1, y, x, y};
        }
    return std::nullopt;
}

const char* const kLogIn =
    "tap UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select\n"
    "tap UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept\n"
    "wait 1.2\n";

// A data folder of its own for each case, removed when the case ends.
struct DataFolder {
    explicit DataFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path);
    }
    ~DataFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// The signal ends the game through its own clean exit, with code 0.
void ExpectCleanExitOn(ScriptedGame& game, int signal) {
    game.Signal(signal);
    const int status = game.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// What the next start in the folder shows after the script, before it quits.
nlohmann::json DumpOfNextStart(const std::filesystem::path& dataDir, const std::string& script) {
    ScriptedGame game(dataDir);
    EXPECT_TRUE(game.started());
    game.Send(script);
    const nlohmann::json dump = game.Dump();
    game.Send("quit\n");
    game.Wait();
    return dump;
}

}  // namespace

TEST(QuitSignal, TerminatedMidRoundTheGameSavesTheRoundAndTheNextStartContinuesIt) {
    const DataFolder data("lineup-signal");
    nlohmann::json before;
    {
        ScriptedGame game(data.path);
        ASSERT_TRUE(game.started());
        game.Send(std::string(kLogIn) + "tap UI_Lobby/BG/Classic9x9Btn\nwait 2\n");
        const auto move = OneStepMove(game.Dump());
        ASSERT_TRUE(move);
        game.Send("cell " + std::to_string((*move)[0]) + " " + std::to_string((*move)[1]) + "\ncell " +
                  std::to_string((*move)[2]) + " " + std::to_string((*move)[3]) + "\nwait 4\n");
        before = game.Dump();
        ASSERT_EQ(before["state"], "State_GameMoveBall");
        ExpectCleanExitOn(game, SIGTERM);
    }
    const nlohmann::json after =
        DumpOfNextStart(data.path, "wait 1.2\ntap UI_Lobby/BG/Classic9x9Btn\ntap UI_LoadTips/BG/SaveGame\nwait 2\n");
    for (const char* field : {"board", "preview", "score", "level", "level_balls", "props", "gold", "relive"})
        EXPECT_EQ(after[field], before[field]) << field;
}

// A signal asks nothing: with the question before leaving open, the game still ends by itself
// through its clean exit, and the next start goes on from the lobby with no question up.
TEST(QuitSignal, ASignalQuitsWithoutAskingEvenWithTheQuitQuestionOpen) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        const DataFolder data("lineup-signal-ask-" + std::to_string(signal));
        {
            ScriptedGame game(data.path);
            ASSERT_TRUE(game.started());
            game.Send(std::string(kLogIn) + "wait 2\nkey Escape\nwait 0.5\n");
            ASSERT_FALSE(game.Dump()["quit_dialog"].is_null()) << "the lobby's back key asks";
            ExpectCleanExitOn(game, signal);
        }
        const nlohmann::json after = DumpOfNextStart(data.path, "wait 1.2\n");
        EXPECT_EQ(after["app_state"], "State_Lobby");
        EXPECT_TRUE(after["quit_dialog"].is_null());
    }
}
