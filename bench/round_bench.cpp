// Whole rounds played by the random bot, headless, every animation stepped at 60 frames a
// second: how many turns the game gets through per second of machine time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "app/GameControl.h"
#include "app/RoundBot.h"
#include "engine/PreferenceStore.h"
#include "ui/UIManager.h"

namespace {

std::filesystem::path RoundFolder() {
    auto folder = std::filesystem::temp_directory_path() / "lineup-round-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // A returning player: the agreement was accepted on an earlier start.
    engine::PreferenceStore::Open((folder / "preferences.sqlite").string());
    engine::PreferenceStore::SetInt("qx_kolu_lisence_accept", 1);
    engine::PreferenceStore::Close();
    return folder;
}

// Each mode starts from its lobby button, as a player starts a new round.
void BM_RandomTurns(benchmark::State& state, const std::string& button) {
    const auto data = RoundFolder();
    GameOptions options;
    options.headless = true;
    options.audio = false;
    options.quiet = true;
    options.seed = 11;
    options.dataDir = data.string();
    GameApp app(options);
    std::string error;
    if (!app.Boot(error)) return state.SkipWithError(error.c_str());
    for (int frame = 0; frame < 600 && !(UIManager::Instance() && UIManager::Instance()->IsOpened("UI_Lobby")); ++frame)
        app.Step();
    if (!GameControl::Tap(app.scene(), "UI_Lobby/BG/" + button, error)) return state.SkipWithError(error.c_str());
    round_bot::Tally total;
    for (auto _ : state) {
        const auto tally = round_bot::Play(app.scene(), 100, [] {});
        total.turns += tally.turns;
        total.gameOvers += tally.gameOvers;
        total.frames += tally.frames;
    }
    state.counters["turns_per_s"] = benchmark::Counter(total.turns, benchmark::Counter::kIsRate);
    state.counters["frames_per_turn"] = total.turns ? static_cast<double>(total.frames) / total.turns : 0;
    state.counters["game_overs"] = total.gameOvers;
    app.Shutdown();
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK_CAPTURE(BM_RandomTurns, Arder9x9, std::string("Arder9x9Btn"))->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_RandomTurns, Classic9x9, std::string("Classic9x9Btn"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(BM_RandomTurns, Classic7x7, std::string("Classic7x7Btn"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(BM_RandomTurns, Special, std::string("SpecialBtn"))->Unit(benchmark::kMillisecond)->Iterations(30);
