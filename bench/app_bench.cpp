// Start-up and idle costs of the whole game: headless boot to an interactive lobby, the SDL
// backend's first frame, and one idle lobby frame with and without drawing.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "engine/Node.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "ui/UIManager.h"

namespace {
std::filesystem::path BenchFolder() {
    auto folder = std::filesystem::temp_directory_path() / "lineup-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

GameOptions Options(bool headless, const std::filesystem::path& data) {
    GameOptions options;
    options.headless = headless;
    options.offscreen = !headless;
    options.renderer = engine::sdl::RendererChoice::Software;
    options.audio = false;
    options.quiet = true;
    options.seed = 7;
    options.dataDir = data.string();
    return options;
}

// Frames until the lobby is open and takes taps (the host's login answers included).
bool StepToLobby(GameApp& app) {
    for (int frame = 0; frame < 600; ++frame) {
        app.Step();
        if (UIManager::Instance() && UIManager::Instance()->IsOpened("UI_Lobby")) return true;
    }
    return false;
}

// A returning player: the agreement was accepted on an earlier start.
void AcceptAgreement(const std::filesystem::path& data);

// The windowed game (offscreen, software renderer) of a returning player, in the lobby.
std::unique_ptr<GameApp> WindowedLobby(benchmark::State& state, int width = 450, int height = 800) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const auto data = BenchFolder();
    AcceptAgreement(data);
    GameOptions options = Options(false, data);
    options.width = width;
    options.height = height;
    auto app = std::make_unique<GameApp>(options);
    std::string error;
    if (!app->Boot(error) || !StepToLobby(*app)) {
        state.SkipWithError("the lobby did not open");
        return nullptr;
    }
    return app;
}

// A returning player: the agreement was accepted on an earlier start.
void AcceptAgreement(const std::filesystem::path& data) {
    engine::PreferenceStore::Open((data / "preferences.sqlite").string());
    engine::PreferenceStore::SetInt("qx_kolu_lisence_accept", 1);
    engine::PreferenceStore::Close();
}

void BM_HeadlessStartToLobby(benchmark::State& state) {
    const auto data = BenchFolder();
    AcceptAgreement(data);
    for (auto _ : state) {
        GameApp app(Options(true, data));
        std::string error;
        if (!app.Boot(error) || !StepToLobby(app)) state.SkipWithError("the lobby did not open");
        state.PauseTiming();
        app.Shutdown();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HeadlessStartToLobby)->Unit(benchmark::kMillisecond);

// A port of 127.0.0.1 that takes connections and never answers: the parameter server of a
// player whose network hangs.
class SilentServer {
public:
    SilentServer() {
        socket_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket_ < 0 || bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(socket_, 128) != 0 || getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() {
        if (socket_ >= 0) close(socket_);
    }
    int port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = 0;
};

// The same start with remote parameters to fetch from a server that never answers: the
// fetch waits on its own thread, so the lobby opens as soon as without one.
void BM_HeadlessStartToLobbyServerSilent(benchmark::State& state) {
    const auto data = BenchFolder();
    AcceptAgreement(data);
    SilentServer server;
    if (server.port() == 0) state.SkipWithError("no loopback port to listen on");
    GameOptions options = Options(true, data);
    options.settings = {{"serverUrl", "https://127.0.0.1:" + std::to_string(server.port())},
                        {"applicationKey", "bench"}};
    for (auto _ : state) {
        GameApp app(options);
        std::string error;
        if (!app.Boot(error) || !StepToLobby(app)) state.SkipWithError("the lobby did not open");
        state.PauseTiming();
        app.Shutdown();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HeadlessStartToLobbyServerSilent)->Unit(benchmark::kMillisecond);

// Each iteration boots the game with these options and shows its first frame.
void BootToFirstFrame(benchmark::State& state, const GameOptions& options) {
    for (auto _ : state) {
        GameApp app(options);
        std::string error;
        if (!app.Boot(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        app.Step();
        app.platform()->Present(app.scene());
        state.PauseTiming();
        app.Shutdown();
        state.ResumeTiming();
    }
}

void BM_SdlFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    BootToFirstFrame(state, Options(false, BenchFolder()));
}
BENCHMARK(BM_SdlFirstFrame)->Unit(benchmark::kMillisecond);

// Boot to the first frame shown in a real window, per renderer (range(0): 0 auto, 1 software,
// 2 accelerated). Needs a display: run it under xvfb-run to see what a software GL stack costs.
void BM_WindowFirstFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("needs a display (DISPLAY is not set; try xvfb-run)");
        return;
    }
    const std::string videoDriver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    unsetenv("SDL_VIDEODRIVER");  // the other benchmarks ask for the dummy driver
    const auto data = BenchFolder();
    AcceptAgreement(data);
    GameOptions options = Options(false, data);
    options.offscreen = false;
    options.renderer = static_cast<engine::sdl::RendererChoice>(state.range(0));
    state.SetLabel(engine::sdl::RendererChoiceName(options.renderer));
    BootToFirstFrame(state, options);
    if (!videoDriver.empty()) setenv("SDL_VIDEODRIVER", videoDriver.c_str(), 1);
}
BENCHMARK(BM_WindowFirstFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// An idle lobby frame: update always, draw only when asked to (state.range(0) == 1 forces a
// redraw each frame, as when something moves).
void BM_IdleLobbyFrame(benchmark::State& state) {
    auto lobby = WindowedLobby(state);
    if (!lobby) return;
    GameApp& app = *lobby;
    for (int i = 0; i < 300; ++i) app.Step();  // the health notice and the music settle
    const bool redraw = state.range(0) == 1;
    for (auto _ : state) {
        app.Step();
        if (redraw) engine::Scene::MarkDirty();
        if (app.scene().needsRedraw()) app.platform()->Present(app.scene());
    }
    app.Shutdown();
}
BENCHMARK(BM_IdleLobbyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A full redraw of the lobby by the software renderer at a window of range(0)×range(1)
// pixels: what the automatic renderer choice weighs against the frame budget.
void BM_SoftwareFullRedraw(benchmark::State& state) {
    auto lobby = WindowedLobby(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!lobby) return;
    GameApp& app = *lobby;
    for (int i = 0; i < 300; ++i) app.Step();
    for (auto _ : state) {
        engine::Scene::MarkDirty();
        app.platform()->Present(app.scene());
    }
    state.counters["Mpx"] = static_cast<double>(state.range(0) * state.range(1)) / 1e6;
    app.Shutdown();
}
BENCHMARK(BM_SoftwareFullRedraw)
    ->Args({450, 800})
    ->Args({750, 1334})
    ->Args({1080, 1920})
    ->Args({1440, 2560})
    ->Unit(benchmark::kMillisecond);
}  // namespace

namespace {
// A frame of the round while balls move: everything is drawn again each frame, as during a
// drop (the whole board redraws while balls fly in from the preview strip).
void BM_RoundFrameDuringMotion(benchmark::State& state) {
    auto lobby = WindowedLobby(state);
    if (!lobby) return;
    GameApp& app = *lobby;
    engine::Node* button = app.scene().root()->Find("Canvas/UI_Lobby/BG/Classic9x9Btn");
    auto* click = button ? button->GetComponent<engine::Button>() : nullptr;
    if (!click) {
        state.SkipWithError("no Classic9x9 button");
        return;
    }
    click->Click();
    for (int i = 0; i < 120; ++i) app.Step();  // the first drop lands
    for (auto _ : state) {
        app.Step();
        engine::Scene::MarkDirty();
        app.platform()->Present(app.scene());
    }
    app.Shutdown();
}
BENCHMARK(BM_RoundFrameDuringMotion)->Unit(benchmark::kMicrosecond);
}  // namespace
