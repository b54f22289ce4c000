#include "ui/UI_Rank.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Quoted.h"
#include "engine/TextTable.h"
#include "engine/Widgets.h"
#include "platform/GameCenterManager.h"
#include "platform/MiniGameADSDK.h"
#include "ui/CloseDialog.h"
#include "ui/LevelTexts.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/UI_Prompt.h"

namespace {
const char* const kPlaces[3] = {"BG/Podium/obj_champion", "BG/Podium/obj_secondPlace", "BG/Podium/obj_thirdPlace"};

// Whether the host's map of permission scopes grants the friends scope. Logs every scope; a
// text that is no map grants nothing.
bool GrantsFriends(const std::string& getMsg) {
    const nlohmann::json scopes = nlohmann::json::parse(getMsg, nullptr, false);
    if (!scopes.is_object()) {
        engine::Log::Warning("friend ranking: the host's settings " + engine::Quoted(getMsg) + " are no map");
        return false;
    }
    for (const auto& [key, value] : scopes.items())
        engine::Log::Info("Key = " + engine::Quoted(key) + ", Value = " + engine::Quoted(value.dump()));
    auto found = scopes.find(UI_Rank::kFriendScope);
    return found != scopes.end() && found->is_boolean() && found->get<bool>();
}
}  // namespace

void UI_Rank::Awake() {
    // The host's answers on the friends permission, for as long as the screen lives.
    if (auto* chat = MiniGameADSDK::Instance()) {
        chat->onWxSettingSuccess.Connect(*this, [this](const std::string& m) { getWxSettingSuccess(m); });
        chat->onWxSettingFail.Connect(*this, [this](const std::string& m) { getWxSettingFail(m); });
        chat->onWxLimitSetSuccess.Connect(*this, [this](const std::string& m) { getWxLimitSetSuccess(m); });
        chat->onWxLimitSetFail.Connect(*this, [this](const std::string& m) { getWxLimitSetFail(m); });
    }
    BindButton("BG/btn_close", [this] { Close(); });
    obj_champion = FindNode(kPlaces[0]);
    obj_secondPlace = FindNode(kPlaces[1]);
    obj_thirdPlace = FindNode(kPlaces[2]);
    for (int i = 0; i < 3; ++i) {
        const std::string place = kPlaces[i];
        spr_head[i] = FindNode(place + "/spr_head");
        text_nickName[i] = FindComponent<engine::Text>(place + "/text_nickName");
        text_noStopRemove[i] = FindComponent<engine::Text>(place + "/text_noStopRemove");
        text_score[i] = FindComponent<engine::Text>(place + "/text_score");
    }
}

// Each opening asks the host afresh: the player may have changed the permission meanwhile.
void UI_Rank::OnEnable() {
    permission_ = "asking";
    podium_.clear();
    if (auto* board = FindComponent<engine::Text>("BG/Mode")) board->SetText({});
    SetNodeActive("BG/Podium", false);
    SetNodeActive("BG/Waiting", true);
    if (auto* share = MiniGameADSDK::Instance()) share->GetWxSetting();
}

void UI_Rank::getWxSettingSuccess(const std::string& getMsg) {
    if (GrantsFriends(getMsg)) return FillPodium();
    permission_ = "denied";
    Prompt("rank.need_permission", true);
}

void UI_Rank::getWxSettingFail(const std::string& /*getMsg*/) { Prompt("rank.settings_failed", false); }

void UI_Rank::showLimitSet() {
    if (auto* share = MiniGameADSDK::Instance()) share->OpenWxSetting();
}

void UI_Rank::getWxLimitSetSuccess(const std::string& getMsg) {
    if (GrantsFriends(getMsg)) return FillPodium();
    permission_ = "denied";
    Prompt("rank.permission_missing", false);
}

void UI_Rank::getWxLimitSetFail(const std::string& /*getMsg*/) { Prompt("rank.set_failed", false); }

void UI_Rank::Prompt(const std::string& textKey, bool offerSettings) {
    SetNodeActive("BG/Waiting", false);
    auto* prompt = UIManager::OpenOnTop<UI_Prompt>("UI_Prompt");
    if (!prompt) return;
    prompt->SetEvent(offerSettings ? GameEvent<>::Bind(this, [this] { showLimitSet(); }) : GameEvent<>(),
                     engine::TextTable::Get(textKey));
}

// The top three of the mode's leaderboard stand on the podium; a place nobody holds stays empty.
void UI_Rank::FillPodium() {
    permission_ = "granted";
    GameCenterManager& service = GameCenterManager::Instance();
    if (!service.Loaded(mode)) service.LoadLeaderboard(mode);
    const LeaderboardScores* scores = service.Loaded(mode);
    SetNodeActive("BG/Waiting", false);
    SetNodeActive("BG/Podium", true);
    SetNodeActive("BG/Empty", !scores || scores->top.empty());
    if (auto* board = FindComponent<engine::Text>("BG/Mode"))
        board->SetText(engine::TextTable::Get(LevelTexts::ModeNameKey(mode)));
    podium_.clear();
    engine::Node* places[3] = {obj_champion, obj_secondPlace, obj_thirdPlace};
    for (size_t i = 0; i < 3; ++i) {
        const bool held = scores && i < scores->top.size();
        if (places[i]) places[i]->SetActive(held);
        if (!held) continue;
        const LeaderboardRow& row = scores->top[i];
        podium_.push_back(row);
        if (text_nickName[i])
            text_nickName[i]->SetText(row.isPlayer ? engine::TextTable::Get("leaderboard.you") : row.name);
        if (text_score[i])
            text_score[i]->SetText(
                engine::TextTable::Format("rank.score", {{"score", engine::TextTable::Number(row.score)}}));
        // The local table keeps no removal streaks.
        if (text_noStopRemove[i]) text_noStopRemove[i]->node()->SetActive(false);
    }
}

void UI_Rank::Close() {
    PlayButtonSound("btn_close");
    OnClosePanel.Invoke();
    CloseDialog(*this, "UI_Rank");
}
