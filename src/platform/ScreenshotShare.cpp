#include "platform/ScreenshotShare.h"

#include <cstdlib>
#include <system_error>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/PngFile.h"
#include "engine/Quoted.h"
#include "engine/Registered.h"
#include "engine/Screen.h"
#include "engine/ScreenCapture.h"
#include "engine/ShareSheet.h"
#include "engine/System.h"
#include "engine/TextTable.h"
#include "platform/HostBridge.h"

namespace {
// "LineUp-20261223-100000.png", with "-2", "-3"… when that file exists already.
std::filesystem::path FreshName(const std::filesystem::path& folder) {
    const engine::DateTime now = engine::Clock::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    std::filesystem::path file = folder / ("LineUp-" + std::string(stamp) + ".png");
    for (int n = 2; std::filesystem::exists(file) && n < 1000; ++n)
        file = folder / ("LineUp-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    return file;
}

// The default picture: the game's cream background with a band in its title colour.
std::vector<uint8_t> DefaultPicture(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool band = y > height * 2 / 5 && y < height * 3 / 5;
            uint8_t* pixel =
                &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            pixel[0] = band ? 0xE0 : 0xFF;
            pixel[1] = band ? 0x5A : 0xF3;
            pixel[2] = band ? 0x7A : 0xDC;
            pixel[3] = 0xFF;
        }
    return pixels;
}
}  // namespace

ScreenshotShare* ScreenshotShare::Instance() { return engine::Registered<ScreenshotShare>::Get(); }

void ScreenshotShare::Awake() {
    engine::Registered<ScreenshotShare>::Replace(this);
    RegisterMessage("ShareCallBack", [this](const std::string& result) { ShareCallBack(result); });
}

void ScreenshotShare::OnDestroy() { engine::Registered<ScreenshotShare>::Withdraw(this); }

// Only an absolute folder is taken: a relative one (or "$HOME/Pictures" copied unexpanded from
// the user-dirs file) would land wherever the game was started from.
std::filesystem::path ScreenshotShare::PicturesFolder() {
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) {
        if (std::filesystem::path(pictures).is_absolute()) return pictures;
        engine::Log::Warning("screenshot: XDG_PICTURES_DIR " + engine::Quoted(pictures) +
                             " is no absolute folder; using ~/Pictures");
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / "Pictures";
}

bool ScreenshotShare::StartShotScreen(GameEvent<> OKCallback, GameEvent<> FailCallBack,
                                      GameEvent<> shotScreenOkCallBack, bool useScreenShot) {
    if (isShootingScreen) return false;
    if (capture_) StopRoutine(capture_);
    OKShareCallBack.Set(std::move(OKCallback));
    FailShareCallBack.Set(std::move(FailCallBack));
    ShotScreenOkCallBack.Set(std::move(shotScreenOkCallBack));
    isShootingScreen = true;
    capture_ = StartRoutine(Capture(useScreenShot));
    return true;
}

// The screen is read once the frame that shows it is finished.
engine::Routine ScreenshotShare::Capture(bool useScreenShot) {
    co_await engine::EndOfFrame{};
    const std::filesystem::path folder = PicturesFolder();
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    const std::filesystem::path file = FreshName(folder);
    if (made || !WritePicture(file, useScreenShot)) {
        engine::Log::Warning("screenshot: cannot write a picture into " + engine::Quoted(folder.string()) +
                             (made ? ": " + made.message() : std::string()));
        isShootingScreen = false;
        Finish(false);
        co_return;
    }
    imageUrl = file.string();
    engine::Log::Info("Screenshot saved: " + imageUrl);
    ShotScreenOkCallBack.Fire();
    co_await engine::NextFrame{};
    isShootingScreen = false;
    // A device whose own share sheet takes pictures (a phone's browser) shares it there: the
    // player's choice in the sheet is the share's outcome.
    const engine::ShareRequest picture{engine::TextTable::Get("app.title"), {}, imageUrl, {}};
    if (engine::System::Current().CanShare(picture)) {
        engine::ShareOutcome outcome = engine::ShareOutcome::Pending;
        co_await engine::AwaitShareSheet(picture, outcome);
        Finish(outcome == engine::ShareOutcome::Shared);
        co_return;
    }
    // The host shares the file; a host without a share of its own leaves it at the saved file.
    pending_.Expect("share");
    HostBridge* host = HostBridge::Current();
    if (!host || !host->CallStaticWith("shareImage", {imageUrl})) ShareCallBack("Success");
}

bool ScreenshotShare::WritePicture(const std::filesystem::path& file, bool useScreenShot) {
    if (useScreenShot && engine::ScreenCapture::Available()) {
        if (engine::ScreenCapture::WriteScreen(file.string())) return true;
        engine::Log::Warning("screenshot: the screen's picture was not saved; the default picture is tried instead");
    }
    const int width = engine::Screen::width > 0 ? engine::Screen::width : 750;
    const int height = engine::Screen::height > 0 ? engine::Screen::height : 1334;
    return engine::WritePng(file.string(), width, height, DefaultPicture(width, height));
}

void ScreenshotShare::ShareCallBack(const std::string& result) {
    if (!pending_.Take("share")) return PendingAnswers::LogUnasked("ScreenshotShare", "ShareCallBack", result);
    Finish(result == "Success");
}

void ScreenshotShare::Finish(bool shared) {
    lastResult_ = shared ? "shared" : "failed";
    engine::Log::Info(shared ? "screenshot: shared" : "screenshot: the share failed");
    if (shared) {
        FailShareCallBack.Clear();
        OKShareCallBack.Fire();
    } else {
        OKShareCallBack.Clear();
        FailShareCallBack.Fire();
    }
}
