#include "ui/UI_Leaderboard.h"

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/TextTable.h"
#include "engine/Widgets.h"
#include "platform/GameCenterManager.h"
#include "ui/CloseDialog.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/UI_Rank.h"

namespace {
const char* const kTabs[3] = {"BG/Tabs/Arder9x9Tab", "BG/Tabs/Classic9x9Tab", "BG/Tabs/Classic7x7Tab"};
const char* const kPlayerRowColour = "#FFE08AFF";
const char* const kRowColour = "#00000000";

std::string RowPath(int row) { return "BG/Rows/Row" + std::to_string(row); }
}  // namespace

void UI_Leaderboard::Awake() {
    BindButton("BG/CloseBtn", [this] { Close(); });
    BindButton("BG/FriendsBtn", [this] { ShowFriends(); });
    for (int i = 0; i < 3; ++i) {
        const GameModel mode = GameCenterManager::kLeaderboardModes[i];
        BindButton(kTabs[i], [this, mode] {
            PlayButtonSound("normal_btn");
            ShowMode(mode);
        });
    }
    // A load may end while the screen is open: the mode on show takes what arrived.
    GameCenterManager::Instance().onLeaderboardLoaded.Connect(*this, [this](GameModel mode) {
        if (mode == shownMode) ShowScores(GameCenterManager::Instance().Loaded(mode));
    });
}

void UI_Leaderboard::OnEnable() { ShowMode(shownMode); }

void UI_Leaderboard::ShowMode(GameModel mode) {
    shownMode = mode;
    MarkTab(mode);
    GameCenterManager& service = GameCenterManager::Instance();
    // What was loaded shows at once; a fresh load replaces it when it arrives.
    ShowScores(service.Loaded(mode));
    service.LoadLeaderboard(mode);
}

void UI_Leaderboard::MarkTab(GameModel mode) {
    for (int i = 0; i < 3; ++i)
        if (auto* tab = FindComponent<engine::Image>(kTabs[i]))
            tab->SetSprite(GameCenterManager::kLeaderboardModes[i] == mode ? "Sprites/UI/btn_orange"
                                                                           : "Sprites/UI/btn_grey");
}

void UI_Leaderboard::ShowScores(const LeaderboardScores* scores) {
    for (int row = 0; row < kRows; ++row) {
        engine::Node* line = FindNode(RowPath(row));
        if (!line) continue;
        const bool shown = scores && row < static_cast<int>(scores->top.size());
        line->SetActive(shown);
        if (!shown) continue;
        const LeaderboardRow& entry = scores->top[static_cast<size_t>(row)];
        if (auto* mark = line->GetComponent<engine::Image>())
            mark->SetColor(engine::Color::FromHex(entry.isPlayer ? kPlayerRowColour : kRowColour));
        if (auto* rank = FindComponent<engine::Text>(RowPath(row) + "/Rank")) rank->SetText(std::to_string(entry.rank));
        if (auto* name = FindComponent<engine::Text>(RowPath(row) + "/Name"))
            name->SetText(entry.isPlayer ? engine::TextTable::Get("leaderboard.you") : entry.name);
        if (auto* score = FindComponent<engine::Text>(RowPath(row) + "/Score"))
            score->SetText(engine::TextTable::Number(entry.score));
    }
    SetNodeActive("BG/Empty", !scores);
    if (auto* mine = FindComponent<engine::Text>("BG/Mine/Text"))
        mine->SetText(scores ? engine::TextTable::Format("leaderboard.mine",
                                                         {{"rank", std::to_string(scores->playerRank)},
                                                          {"score", engine::TextTable::Number(scores->playerScore)}})
                             : std::string());
}

// The friend ranking of the mode on show, over this screen.
void UI_Leaderboard::ShowFriends() {
    PlayButtonSound("normal_btn");
    if (auto* rank = UIManager::OpenOnTop<UI_Rank>("UI_Rank")) rank->mode = shownMode;
}

void UI_Leaderboard::Close() {
    PlayButtonSound("btn_close");
    CloseDialog(*this, "UI_Leaderboard");
}
