#include "platform/DesktopHost.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/TextTable.h"
#include "engine/Widgets.h"
#include "persist/BuildSettings.h"
#include "platform/DesktopAdService.h"
#include "platform/HostDialog.h"

void DesktopHost::Awake() {
    HostBridge::SetCurrent(this);
    if (!node()->GetComponent<DesktopAdService>()) node()->AddComponent<DesktopAdService>();
    RegisterMethod("ReportLogin", [this] { ReportLogin(); });
    RegisterMethod("ReportAge", [this] { ReportAge(); });
}

std::string DesktopHost::GuestAccount() { return BuildSettings::Get("desktopGuestAccount", "guest10001"); }

bool DesktopHost::CallStatic(const std::string& method) {
    if (method == "showPrivicePrompt" && PlatformId() == "4") {
        // This store signs in with QQ or WeChat: the host asks the login page for its buttons
        // and logs in once the player has chosen.
        SendToGame("getPlatformID", PlatformId());
        SendToGame("showYybLoginBtn");
        return true;
    }
    if (method == "showPrivicePrompt" || method == "loginByQQ" || method == "loginByWX") {
        if (method != "showPrivicePrompt" && PlatformId() == "4") SendToGame("hideYybLoginBtn");
        // The host's privacy prompt and login take a moment before it reports back.
        if (!IsInvoking("ReportLogin")) Invoke("ReportLogin", kLoginDelaySeconds);
        return true;
    }
    if (method == "showVideo") {
        ShowVideo();
        return true;
    }
    if (method == "exitGame") {
        if (askBeforeQuit)
            askBeforeQuit.Invoke(GameEvent<>::Bind(this, [this] { Quit(); }));
        else
            Quit();
        return true;
    }
    if (method == "showOppoMoreGame") {
        ShowHostDialog("HostMoreGames",
                       {engine::TextTable::Get("host.more_games_title"),
                        engine::TextTable::Get("host.more_games_text"),
                        engine::TextTable::Get("host_ad.close"),
                        {}},
                       {}, {});
        return true;
    }
    if (method == "showLogin") {
        engine::Log::Info("desktop host: " + method + " has no page on the desktop");
        return true;
    }
    return false;
}

bool DesktopHost::CallStaticWith(const std::string& method, const std::vector<std::string>& arguments) {
    auto* service = node()->GetComponent<DesktopAdService>();
    return service && service->Call(method, arguments);
}

std::optional<std::string> DesktopHost::CallStaticText(const std::string& method,
                                                       const std::vector<std::string>& arguments) {
    auto* service = node()->GetComponent<DesktopAdService>();
    return service ? service->CallText(method, arguments) : std::nullopt;
}

void DesktopHost::Quit() {
    engine::PreferenceStore::Save();
    if (auto* scene = engine::Scene::Current()) scene->RequestQuit();
}

void DesktopHost::SendToGame(const std::string& method, const std::string& argument) {
    engine::Node* bridge =
        engine::Scene::Current() ? engine::Scene::Current()->root()->FindChild("CallAndroid") : nullptr;
    if (!bridge || !bridge->SendMessage(method, argument))
        engine::Log::Warning("desktop host: the game did not take " + method);
}

std::string DesktopHost::PlatformId() { return BuildSettings::Get("desktopPlatformId", "0"); }

void DesktopHost::ReportLogin() {
    SendToGame("getPlatformID", PlatformId());
    SendToGame("getPlayerAccount", GuestAccount());
    // The age comes once the host's own age check is done, when the lobby is up.
    Invoke("ReportAge", kAgeDelaySeconds);
}

void DesktopHost::ReportAge() { SendToGame("setMyAge", BuildSettings::Get("desktopAge", "20")); }

void DesktopHost::ShowVideo() {
    engine::Ref<DesktopHost> host(this);
    ShowDesktopVideo(
        [host] {
            if (host) host->SendToGame("watchVideoComplete");
        },
        {});
}

bool ShowDesktopVideo(std::function<void()> onCompleted, std::function<void()> onClosed) {
    engine::Node* root = engine::Scene::Current() ? engine::Scene::Current()->root() : nullptr;
    if (!root) return false;
    if (root->FindChild("HostVideo")) return false;  // one video at a time
    engine::Node* overlay = engine::Resources::Instantiate("Platform/HostVideo", root);
    if (!overlay) {
        engine::Log::Error("desktop host: the video overlay Platform/HostVideo is missing");
        return false;
    }
    overlay->SetName("HostVideo");
    auto* video = overlay->GetComponent<DesktopVideoOverlay>();
    if (!video) video = overlay->AddComponent<DesktopVideoOverlay>();
    video->secondsLeft = video->totalSeconds = static_cast<float>(BuildSettings::GetInt("desktopVideoSeconds", 5));
    video->onCompleted = std::move(onCompleted);
    if (auto* close = overlay->Find("Panel/CloseBtn"))
        if (auto* button = close->GetComponent<engine::Button>())
            button->AddListener(video, [overlay, onClosed = std::move(onClosed)] {
                engine::Node::Destroy(overlay);
                if (onClosed) onClosed();
            });
    return true;
}

void DesktopVideoOverlay::Start() { ShowSeconds(); }

void DesktopVideoOverlay::Update(float deltaTime) {
    secondsLeft -= deltaTime;
    ShowSeconds();
    if (secondsLeft > 0) return;
    auto completed = onCompleted;
    engine::Node::Destroy(node());
    if (completed) completed();
}

engine::WakeUp DesktopVideoOverlay::NextUpdate() const {
    // The next moment ceil(secondsLeft) drops: the fraction of a second left over.
    const float intoSecond = secondsLeft - std::floor(secondsLeft);
    return engine::WakeUp::InGameSeconds(intoSecond > 0 ? intoSecond : 1.0f);
}

void DesktopVideoOverlay::ShowSeconds() {
    const int seconds = std::max(0, static_cast<int>(std::ceil(secondsLeft)));
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    if (auto* label = node()->Find("Panel/Countdown"))
        if (auto* text = label->GetComponent<engine::Text>())
            text->SetText(engine::TextTable::Format("host_video.countdown", {{"seconds", std::to_string(seconds)}}));
    if (auto* bar = node()->Find("Panel/Progress"))
        if (auto* image = bar->GetComponent<engine::Image>())
            image->SetFillAmount(totalSeconds > 0 ? 1.0f - secondsLeft / totalSeconds : 1.0f);
}
