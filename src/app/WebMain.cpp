// The browser build's entry: boots the game on the page's canvas and hands the loop to the
// browser. The page reaches the script driver through lineup_run (window.lineup.run).
#include <chrono>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/FramePacer.h"
#include "app/GameApp.h"
#include "app/QuitSave.h"
#include "app/ScriptDriver.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/TextTable.h"
#include "engine/backend/web/PageLanguages.h"
#include "engine/backend/web/PageLink.h"
#include "engine/backend/web/PageSettings.h"
#include "engine/backend/web/StoreOwner.h"
#include "engine/backend/web/WebPlatform.h"
#include "ui/UI_Lobby.h"

namespace {
// They live as long as the page: main returns while the browser goes on calling in.
GameApp* game = nullptr;
ScriptDriver* driver = nullptr;
engine::web::WebPlatform* page = nullptr;
FramePacer pacer;
bool closed = false;     // the game asked to close: it has saved and the page leaves
bool elsewhere = false;  // another tab has the player's store: this one neither plays nor saves

int RunFrame(double elapsed, bool inputCame) {
    using Clock = std::chrono::steady_clock;
    engine::Scene& scene = game->scene();
    if (scene.quitRequested()) {
        // A page cannot close itself: the game saves, and the page goes back to where the
        // player came from (or starts again).
        game->Shutdown();
        closed = true;
        page->Leave();
        return -1;
    }
    const auto began = Clock::now();
    const FramePacer::Steps steps = pacer.OnWake(elapsed, inputCame);
    if (steps.catchUp > 0) scene.Frame(static_cast<float>(steps.catchUp));
    page->PumpEvents(scene);
    scene.Frame(static_cast<float>(steps.frame));
    if (scene.needsRedraw()) page->Present(scene);
    const double spent = std::chrono::duration<double>(Clock::now() - began).count();
    return pacer.SleepAfterFrame(scene.NextWakeUp().SecondsFromNow(), spent);
}

bool SaveNow() {
    if (!game || closed || elsewhere) return true;
    SaveRoundForQuit(game->scene());
    return engine::PreferenceStore::Save();
}

// Another tab takes the game over: this one saves what it showed and plays no more. Without
// save the other tab took the store while this one could not answer (a frozen background tab),
// and it must not write over what the other has written since.
bool LetGo(bool save) {
    const bool saved = !save || SaveNow();
    elsewhere = true;
    page->Close();
    if (!save)
        engine::Log::Warning("another tab took the player's store while this one slept; this tab writes nothing more");
    else if (saved)
        engine::Log::Info("another tab took the game over; this tab saved and lets the store go");
    else
        engine::Log::Error("another tab took the game over; this tab's last save failed");
    return saved;
}

// The code a link's fragment carries ("challenge=7K3P-…"); empty for any other fragment.
std::string ChallengeOfLink(const std::string& fragment) {
    constexpr std::string_view kChallenge = "challenge=";
    return fragment.rfind(kChallenge, 0) == 0 ? fragment.substr(kChallenge.size()) : std::string();
}

engine::web::StoreOwnerTexts OwnerTexts() {
    return {engine::TextTable::Get("store.open_elsewhere"), engine::TextTable::Get("store.moved_elsewhere"),
            engine::TextTable::Get("store.not_saved_on_leaving"), engine::TextTable::Get("store.play_here")};
}
}  // namespace

// One driver command; its output, or "error: <why>". The text lives until the next call.
extern "C" const char* lineup_run(const char* command) {
    static std::string answer;
    if (!driver) return (answer = "error: the game has not started").c_str();
    if (closed) return (answer = "error: the game has closed").c_str();
    if (elsewhere) return (answer = "error: the game is open in another tab").c_str();
    std::ostringstream out;
    std::string error;
    answer = driver->RunCommand(command ? command : "", out, error) ? out.str() : "error: " + error;
    engine::Scene::MarkDirty();
    page->Redraw();
    return answer.c_str();
}

int main() {
    GameOptions options;
    options.assetsDir = "/lineup";
    options.dataDir = "/home/web_user/lineup";
    options.settings = engine::web::PageSettings();
    options.locales = engine::web::PageLanguages();
    // A friend's link: the game opens on its challenge once the player reaches the lobby.
    options.challenge = ChallengeOfLink(engine::web::TakePageFragment());
    game = new GameApp(options);
    std::string error;
    if (!game->Boot(error)) {
        std::cerr << "lineup: " << error << "\n";
        return 1;
    }
    driver = new ScriptDriver(*game);
    page = static_cast<engine::web::WebPlatform*>(game->platform());
    page->OnHidden(SaveNow);
    engine::web::SetStoreOwnerTexts(OwnerTexts());
    if (!engine::web::OwnsStore()) {
        // The game starts no frame here, and so writes nothing, until the player takes it over.
        elsewhere = true;
        engine::Log::Info("another tab has the game; this tab writes nothing until it takes the game over");
        engine::web::ShowOpenElsewhere();
        return 0;
    }
    engine::web::OnLetGo(LetGo);
    engine::web::OnPageFragment([](const std::string& fragment) {
        if (std::string code = ChallengeOfLink(fragment); !code.empty()) UI_Lobby::OfferChallenge(code);
    });
    game->Step();  // the first frame: every screen has started
    page->Run(RunFrame);
    return 0;
}
