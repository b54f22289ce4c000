#include "app/ServicesDump.h"

#include "engine/Node.h"
#include "persist/GameModel.h"
#include "platform/MiniGameADSDK.h"
#include "platform/QXAdAggregate.h"
#include "platform/SDKTool.h"
#include "platform/ScreenshotShare.h"
#include "ui/UIManager.h"
#include "ui/UI_Rank.h"

namespace {
nlohmann::json TextOrNull(const std::string& text) {
    return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(text);
}
}  // namespace

void AddServicesDump(nlohmann::json& dump) {
    nlohmann::json share = {{"result", nullptr},     {"title", nullptr},      {"menu_title", nullptr},
                            {"menu_image", nullptr}, {"screenshot", nullptr}, {"screenshot_result", nullptr}};
    if (const MiniGameADSDK* chat = MiniGameADSDK::Instance()) {
        share["result"] = TextOrNull(chat->lastShareResult());
        share["title"] = TextOrNull(chat->lastShareTitle());
        share["menu_title"] =
            chat->shareMenuImage().empty() ? nlohmann::json(nullptr) : nlohmann::json(chat->shareMenuTitle());
        share["menu_image"] = TextOrNull(chat->shareMenuImage());
    }
    if (const ScreenshotShare* screenshot = ScreenshotShare::Instance()) {
        share["screenshot"] = TextOrNull(screenshot->imageUrl);
        share["screenshot_result"] = TextOrNull(screenshot->lastResult());
    }
    dump["share"] = share;

    const SDKTool* tool = SDKTool::Instance();
    dump["rating"] = {{"answer", tool ? TextOrNull(tool->RateAnswer()) : nlohmann::json(nullptr)},
                      {"asked", tool ? tool->rateAskCount : 0}};
    nlohmann::json events = nlohmann::json::array();
    if (const QXAdAggregate* aggregate = QXAdAggregate::Instance())
        for (const std::string& event : aggregate->seen()) events.push_back(event);
    dump["ad_events"] = events;

    nlohmann::json podium = nullptr;
    const UIManager* manager = UIManager::Instance();
    if (engine::Node* screen = manager ? manager->OpenScreen("UI_Rank") : nullptr)
        if (const UI_Rank* rank = screen->GetComponent<UI_Rank>()) {
            nlohmann::json places = nlohmann::json::array();
            for (const LeaderboardRow& row : rank->podium())
                places.push_back(
                    {{"rank", row.rank}, {"name", row.name}, {"score", row.score}, {"player", row.isPlayer}});
            podium = {{"permission", rank->permission()}, {"mode", GameModelName(rank->mode)}, {"places", places}};
        }
    dump["podium"] = podium;
}
