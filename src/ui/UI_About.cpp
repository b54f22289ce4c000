#include "ui/UI_About.h"

#include "engine/TextTable.h"
#include "engine/Widgets.h"
#include "platform/MiniGameADSDK.h"
#include "platform/SDKTool.h"
#include "platform/ScreenshotShare.h"
#include "ui/CloseDialog.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

void UI_About::Awake() {
    BindButton("BG/CloseBtn", [this] { Close(); });
    BindButton("BG/ShareBtn", [this] { Share(); });
    BindButton("BG/ScreenshotBtn", [this] { ShareScreenshot(); });
    BindButton("BG/RateBtn", [this] { Rate(); });
    BindButton("BG/VideoBtn", [this] { WatchVideo(); });
    BindButton("BG/NetworkBtn", [this] { CheckNetwork(); });
}

void UI_About::ShowStatus(const std::string& text) {
    if (auto* status = FindComponent<engine::Text>("BG/Status")) status->SetText(text);
}

void UI_About::Share() {
    PlayButtonSound("normal_btn");
    if (auto* share = MiniGameADSDK::Instance())
        share->ShareToFriend(GameEvent<>::Bind(this, [this] { ShowStatus(engine::TextTable::Get("about.shared")); }), {});
    ShowStatus({});
}

void UI_About::ShareScreenshot() {
    PlayButtonSound("normal_btn");
    ScreenshotShare* share = ScreenshotShare::Instance();
    if (!share) return;
    auto saved = [this] {
        const std::string where = ScreenshotShare::Instance() ? ScreenshotShare::Instance()->imageUrl : std::string();
        const std::string text = engine::TextTable::Format("about.screenshot_saved", {{"path", where}});
        ShowStatus(text);
    };
    auto failed = [this] {
        ShowStatus(engine::TextTable::Get("about.screenshot_failed"));
        if (auto* manager = UIManager::Instance()) manager->FailMessage(engine::TextTable::Get("about.screenshot_failed"));
    };
    share->StartShotScreen(GameEvent<>::Bind(this, saved), GameEvent<>::Bind(this, failed), {}, true);
}

void UI_About::Rate() {
    PlayButtonSound("normal_btn");
    SDKTool* tool = SDKTool::Instance();
    if (!tool) return;
    if (SDKTool::Evaluated()) return ShowStatus(engine::TextTable::Get("about.rated_already"));
    tool->Rate(engine::TextTable::Get("tools_demo.rate_title"), engine::TextTable::Get("tools_demo.rate_text"),
               engine::TextTable::Get("tools_demo.rate_yes"), engine::TextTable::Get("tools_demo.rate_no"),
               engine::TextTable::Get("tools_demo.rate_done"),
               GameEvent<>::Bind(this, [this] { ShowStatus(engine::TextTable::Get("about.rated")); }));
}

void UI_About::WatchVideo() {
    PlayButtonSound("normal_btn");
    MiniGameADSDK* share = MiniGameADSDK::Instance();
    if (!share) return;
    share->WxRewardedVideoCloseCallback.Set(
        GameEvent<>::Bind(this, [this] { ShowStatus(engine::TextTable::Get("about.video_done")); }));
    share->ShowRewardedVideo_WX();
}

void UI_About::CheckNetwork() {
    PlayButtonSound("normal_btn");
    const SDKTool* tool = SDKTool::Instance();
    const int reachability = tool ? tool->GetNetworkReachabilityType() : 0;
    const bool online = tool && tool->IsNetworking();
    ShowStatus(engine::TextTable::Get(!online ? "about.network_none"
                                      : reachability == 1 ? "about.network_carrier"
                                                          : "about.network_wifi"));
}

void UI_About::Close() {
    PlayButtonSound("btn_close");
    CloseDialog(*this, "UI_About");
}
