#include "app/GameApp.h"
#include "app/LanguageChoice.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/FramePacer.h"
#include "app/GameComponents.h"
#include "app/GameLinks.h"
#include "app/PlatformChoice.h"
#include "app/QuitSave.h"
#include "app/QuitSignal.h"
#include "board/GameDefine.h"
#include "board/PlayedChallenge.h"
#include "board/Round.h"
#include "board/RoundDraws.h"
#include "engine/FileLock.h"
#include "engine/Languages.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/Quoted.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ScreenCapture.h"
#include "engine/TextTable.h"
#include "engine/Time.h"
#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/backend/sdl/CanvasView.h"
#include "persist/BuildSettings.h"
#include "persist/GameSave.h"
#include "platform/DesktopChatHost.h"
#include "platform/DesktopHost.h"
#include "platform/GameCenterManager.h"
#include "platform/LocalGameService.h"
#include "ui/KeyboardPlay.h"
#include "ui/UI_Lobby.h"

GameApp::GameApp(GameOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() { Shutdown(); }

bool GameApp::Boot(std::string& error) {
    engine::Log::SetQuiet(QuietTerminal(options_));
    const std::string dataDir = DataDirectory(options_);
    std::error_code made;
    std::filesystem::create_directories(dataDir, made);
    if (made) engine::Log::Warning("cannot create the data folder " + engine::Quoted(dataDir) + ": " + made.message());
    // One copy of the game to a data folder: a second one could not write the store, and
    // writing it later would write over the first one's progress, so it leaves before it
    // shows the player anything.
    folderLock_ = std::make_unique<engine::FileLock>(dataDir + "/lineup.lock");
    std::string holder;
    const engine::FileLock::Outcome folder = folderLock_->Take(holder);
    if (folder != engine::FileLock::Outcome::Taken) engine::Log::OpenFile(dataDir + "/lineup.log");
    if (folder == engine::FileLock::Outcome::Unusable)
        engine::Log::Warning("cannot lock the data folder with " + folderLock_->path() + " (" + holder +
                             "); a second copy of the game started on it would not be stopped");

    // --assets DIR comes first; the game's own files (with the built sounds) fill in the rest.
    std::string looked;
    const std::string gameFiles = GameFilesDirectory(&looked);
    if (!options_.assetsDir.empty()) {
        if (!std::filesystem::is_regular_file(std::filesystem::path(options_.assetsDir) / "Scenes/Main.json")) {
            error = "the game's resources are not in " + options_.assetsDir + " (Scenes/Main.json is missing)";
            return false;
        }
        std::vector<std::string> roots{options_.assetsDir};
        if (!gameFiles.empty()) roots.push_back(gameFiles);
        engine::Resources::SetRoots(std::move(roots));
    } else if (!gameFiles.empty()) {
        engine::Resources::SetRoots({gameFiles});
    } else {
        error = "the game's resources are not beside its binary (looked in " + looked + "); --assets DIR names them";
        return false;
    }

    BuildSettings::Clear();
    for (auto& [key, value] : options_.settings) BuildSettings::Override(key, value);
    BuildSettings::Load();
    engine::SetSystemLocales(options_.locales);
    if (folder == engine::FileLock::Outcome::Taken) {
        // The store is another copy's: the texts follow the setting and the system, so the
        // player is told in their own language all the same.
        engine::TextTable::Load(StartingLanguage());
        otherCopyOpen_ = true;
        error = "the game is already open on " + dataDir + " (" + holder +
                "); close that copy first, or give this one another --data-dir";
        return false;
    }

    // A seed decides every draw of the run: the screens' and each round's fresh seed.
    if (options_.seed) {
        engine::Random::Seed(*options_.seed);
        RoundDraws::SeedFreshSeeds(*options_.seed);
    } else {
        engine::Random::SeedFromDevice();
        RoundDraws::SeedFreshSeeds(engine::Random::DeviceSeed());
    }

    OpenPlayerStore(dataDir);
    // The player's choice of language is in the store, so the texts wait for it.
    engine::TextTable::Load(StartingLanguage());
    GameSave::Reload();
    GameDefine::Reset();
    Round::Instance().Reset();
    PlayedChallenge::Set(std::nullopt);
    engine::Time::Reset();
    RegisterGameComponents();
    GameCenterManager::Reset();
    gameService_ = std::make_unique<LocalGameService>();
    GameCenterManager::Instance().SetService(gameService_.get());

    scene_ = std::make_unique<engine::Scene>();
    if (!options_.headless) {
        platform_ = OpenPlatform(options_, gameFiles, error);
        if (!platform_) return false;
        engine::ScreenCapture::Install(
            [platform = platform_.get()](const std::string& file) { return platform->Screenshot(file); });
        engine::Screen::width = platform_->PixelWidth();
        engine::Screen::height = platform_->PixelHeight();
        scene_->SetCanvasSize(platform_->CanvasSize());
    } else {
        engine::Screen::width = options_.width;
        engine::Screen::height = options_.height;
        scene_->SetCanvasSize(engine::sdl::CanvasView::CanvasFor(options_.width, options_.height));
    }

    // The host stands in before the screens wake, so the login page can reach it.
    if (options_.desktopHost) {
        scene_->root()->CreateChild("DesktopHost")->AddComponent<DesktopHost>();
        scene_->root()->CreateChild("DesktopChatHost")->AddComponent<DesktopChatHost>();
    }
    // The main scene's top-level objects sit directly under the scene root, in order.
    const nlohmann::json* main = engine::Resources::LoadPrefab("Scenes/Main");
    if (!main || !main->contains("children") || !(*main)["children"].is_array()) {
        error = "the main scene Scenes/Main.json has no objects";
        return false;
    }
    for (auto& object : (*main)["children"]) engine::Resources::Instantiate(object, scene_->root());
    ConnectGameLayers(*scene_->root());
    scene_->root()->CreateChild("KeyboardPlay")->AddComponent<KeyboardPlay>();
    UI_Lobby::OfferChallenge(options_.challenge);
    // The desktop's game service knows the guest at once.
    GameCenterManager::Instance().SignIn();
    return true;
}

void GameApp::Step(float seconds) { scene_->Frame(seconds); }

int GameApp::RunWindowed() {
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;
    FramePacer pacer;
    auto last = Clock::now();
    bool eventCame = false;
    while (!scene_->quitRequested() && !QuitSignalled()) {
        const auto now = Clock::now();
        // If the loop chose to sleep for 1 s and a tap ends that after 0.4 s, catchUp is about
        // 0.383 s and frame 1/60 s. The catch-up frame must run before PumpEvents, so that the tap
        // meets a scene already brought up to date.
        const FramePacer::Steps steps = pacer.OnWake(Seconds(now - last).count(), eventCame);
        last = now;
        if (steps.catchUp > 0) scene_->Frame(static_cast<float>(steps.catchUp));
        if (!platform_->PumpEvents(*scene_)) break;
        scene_->Frame(static_cast<float>(steps.frame));
        if (scene_->needsRedraw()) platform_->Present(*scene_);
        // Nothing moves: sleep until the next thing is due; input wakes the loop at once.
        const double spent = Seconds(Clock::now() - now).count();
        const int sleep = pacer.SleepAfterFrame(scene_->NextWakeUp().SecondsFromNow(), spent);
        // A sleep of 0 skips the wait and leaves eventCame false, so the next frame follows at
        // once; -1 waits for an event with no time limit.
        eventCame = sleep != 0 && platform_->WaitForEvent(sleep);
    }
    Shutdown();
    return 0;
}

void GameApp::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    engine::ScreenCapture::Install({});
    if (scene_) SaveRoundForQuit(*scene_);
    engine::PreferenceStore::Save();
    scene_.reset();
    engine::PreferenceStore::Close();
    folderLock_.reset();
    GameCenterManager::Reset();
    if (platform_) platform_->Close();
}

void GameApp::Abandon() {
    if (shutDown_) return;
    shutDown_ = true;
    engine::ScreenCapture::Install({});
    engine::PreferenceStore::Abandon();
    scene_.reset();
    engine::PreferenceStore::Abandon();  // and whatever the teardown wrote
    folderLock_.reset();                 // as a killed process's lock goes with it
    GameCenterManager::Reset();
    if (platform_) platform_->Close();
}
