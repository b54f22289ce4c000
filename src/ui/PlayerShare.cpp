#include "ui/PlayerShare.h"

#include <filesystem>
#include <string>

#include "board/GameDefine.h"
#include "engine/Node.h"
#include "engine/TextTable.h"
#include "platform/MiniGameADSDK.h"
#include "platform/ScreenshotShare.h"
#include "ui/AUIBase.h"
#include "ui/LevelTexts.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

namespace PlayerShare {
namespace {
void Toast(AUIBase& screen, const std::string& text) {
    if (auto* manager = UIManager::Instance()) manager->FailMessage(text, screen.node());
}

void ShowAgain(const std::vector<engine::Ref<engine::Node>>& hidden) {
    for (const engine::Ref<engine::Node>& node : hidden)
        if (engine::Node* shown = node.get()) shown->SetActive(true);
}
}  // namespace

void ToFriends(AUIBase& screen) {
    PlayButtonSound("normal_btn");
    MiniGameADSDK* chat = MiniGameADSDK::Instance();
    if (!chat) return;
    chat->ShareToFriend(GameEvent<>::Bind(&screen, [&screen] { Toast(screen, engine::TextTable::Get("share.done")); }),
                        {});
}

void ChallengeToFriends(AUIBase& screen, const std::string& codeToBeat, int32_t score) {
    PlayButtonSound("normal_btn");
    MiniGameADSDK* chat = MiniGameADSDK::Instance();
    if (!chat || codeToBeat.empty()) return;
    const std::string title = engine::TextTable::Format(
        "challenge.share_title", {{"mode", engine::TextTable::Get(LevelTexts::ModeNameKey(GameDefine::model))},
                                  {"score", engine::TextTable::Number(score)},
                                  {"code", codeToBeat}});
    chat->ShareMessage(title, "challenge=" + codeToBeat,
                       GameEvent<>::Bind(&screen, [&screen] { Toast(screen, engine::TextTable::Get("share.done")); }));
}

void Screenshot(AUIBase& screen, const std::vector<engine::Node*>& outOfPicture) {
    PlayButtonSound("normal_btn");
    ScreenshotShare* share = ScreenshotShare::Instance();
    if (!share) return;
    std::vector<engine::Ref<engine::Node>> hidden;
    for (engine::Node* node : outOfPicture)
        if (node && node->activeSelf()) hidden.emplace_back(node);
    // The name alone: the folder is the player's pictures folder, or the browser's downloads.
    auto saved = [&screen] {
        const ScreenshotShare* written = ScreenshotShare::Instance();
        const std::string file = written ? std::filesystem::path(written->imageUrl).filename().string() : std::string();
        Toast(screen, engine::TextTable::Format("share.screenshot_saved", {{"file", file}}));
    };
    auto failed = [&screen, hidden] {
        ShowAgain(hidden);
        Toast(screen, engine::TextTable::Get("share.screenshot_failed"));
    };
    const bool started = share->StartShotScreen(GameEvent<>::Bind(&screen, saved), GameEvent<>::Bind(&screen, failed),
                                                GameEvent<>::Bind(&screen, [hidden] { ShowAgain(hidden); }), true);
    if (!started) return;  // a picture is being taken already
    for (const engine::Ref<engine::Node>& node : hidden) node->SetActive(false);
}

}  // namespace PlayerShare
