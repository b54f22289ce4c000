#include "support/TestGame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

#include "app/GameControl.h"
#include "app/StateDump.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Widgets.h"
#include "engine/backend/sdl/CanvasView.h"
#include "persist/CurrentPlayer.h"
#include "ui/UIManager.h"

namespace {
std::filesystem::path FreshFolder() {
    static std::atomic<int> counter{0};
    auto folder = std::filesystem::temp_directory_path() /
                  ("lineup-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
}  // namespace

TestGame::TestGame() : TestGame(Setup{}) {}

TestGame::TestGame(Setup setup) : setup_(std::move(setup)) {
    dataDir_ = setup_.dataDir.empty() ? FreshFolder() : setup_.dataDir;
    ownsDataDir_ = setup_.dataDir.empty();
    engine::Clock::SetFixed(engine::DateTime::FromCivil(2026, 12, 23, 10, 0, 0));
    Boot();
}

TestGame::~TestGame() {
    app_.reset();
    HostBridge::SetCurrent(nullptr);
    ChatHost::SetCurrent(nullptr);
    engine::Clock::UseSystem();
    if (ownsDataDir_) std::filesystem::remove_all(dataDir_);
}

void TestGame::Boot() {
    GameOptions options;
    options.headless = !setup_.offscreen;
    options.offscreen = setup_.offscreen;
    options.desktopHost = setup_.desktopHost;
    options.settings = setup_.settings;
    options.quiet = true;
    options.seed = setup_.seed;
    options.challenge = setup_.challenge;
    options.dataDir = dataDir_.string();
    options.width = setup_.width;
    options.height = setup_.height;
    options.audio = false;
    options.settings = setup_.settings;
    if (!setup_.locale.empty()) options.locales = {setup_.locale};
    CurrentPlayer::Ins().UserAge = 20;
    engine::AudioSource::Heard().clear();
    engine::Log::ClearRecent();
    HostBridge::SetCurrent(&host_);
    ChatHost::SetCurrent(&chatHost_);
    app_ = std::make_unique<GameApp>(options);
    std::string error;
    ASSERT_TRUE(app_->Boot(error)) << error;
    app_->Step();
}

void TestGame::Restart() {
    app_.reset();
    host_.calls.clear();
    chatHost_.calls.clear();
    Boot();
}

void TestGame::Kill() {
    app_->Abandon();
    app_.reset();
    host_.calls.clear();
    chatHost_.calls.clear();
    Boot();
}

void TestGame::Tap(const std::string& path) {
    std::string error;
    EXPECT_TRUE(GameControl::Tap(app_->scene(), path, error)) << error;
}

std::string TestGame::TapError(const std::string& path) {
    std::string error;
    if (GameControl::Tap(app_->scene(), path, error)) return {};
    return error;
}

bool TestGame::IsReachable(const std::string& path) {
    const nlohmann::json dump = Dump();  // kept: a range over a temporary's member dangles
    for (const auto& button : dump["buttons"])
        if (button == path) return true;
    return false;
}

void TestGame::Advance(double seconds) { GameControl::Advance(app_->scene(), seconds); }

void TestGame::Resize(int width, int height) {
    engine::Screen::width = width;
    engine::Screen::height = height;
    app_->scene().SetCanvasSize(engine::sdl::CanvasView::CanvasFor(width, height));
}
void TestGame::Frames(int count) { GameControl::Frames(app_->scene(), count); }

void TestGame::Back() {
    app_->scene().PressBack();
    Frames(1);
}

void TestGame::Type(const std::string& text) {
    app_->scene().TypeText(text);
    Frames(1);
}

void TestGame::Host(const std::string& method, const std::string& argument) {
    EXPECT_TRUE(GameControl::HostCall(app_->scene(), method, argument)) << "the game has no host method " << method;
}

nlohmann::json TestGame::Dump() { return DumpState(app_->scene()); }

bool TestGame::IsOpen(const std::string& screen) {
    auto* manager = UIManager::Instance();
    return manager && manager->IsOpened(screen);
}

std::string TestGame::TextAt(const std::string& path) {
    std::string error;
    engine::Node* node = GameControl::FindByPath(app_->scene(), path, error);
    if (!node || !node->activeInHierarchy()) return {};
    auto* text = node->GetComponent<engine::Text>();
    return text ? text->text() : std::string();
}

bool TestGame::IsActive(const std::string& path) {
    std::string error;
    engine::Node* node = GameControl::FindByPath(app_->scene(), path, error);
    return node && node->activeInHierarchy();
}

std::string TestGame::SpriteAt(const std::string& path) {
    std::string error;
    engine::Node* node = GameControl::FindByPath(app_->scene(), path, error);
    auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
    return image ? image->sprite() : std::string();
}

void TestGame::ReportLogin(const std::string& age) {
    // The host answers a login the game asked for: on a later start that is 0.3 s in.
    if (host_.Count("showPrivicePrompt") + host_.Count("loginByQQ") + host_.Count("loginByWX") == 0) Advance(0.35);
    Host("getPlatformID", setup_.platformId);
    Host("getPlayerAccount", "guest-test");
    Frames(2);  // the lobby is up when the host's age check reports
    Host("setMyAge", age);
    Frames(1);
}

void TestGame::AcceptAgreementAndLogIn() {
    Tap("UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select");
    Tap("UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept");
    Advance(0.2);
    ReportLogin();
}
