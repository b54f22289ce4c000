#include "app/LeaderboardDump.h"

#include "engine/Node.h"
#include "platform/GameCenterManager.h"
#include "ui/UIManager.h"
#include "ui/UI_Leaderboard.h"

nlohmann::json LeaderboardDump() {
    auto* manager = UIManager::Instance();
    engine::Node* screen = manager ? manager->OpenScreen("UI_Leaderboard") : nullptr;
    auto* board = screen && screen->activeInHierarchy() ? screen->GetComponent<UI_Leaderboard>() : nullptr;
    if (!board) return nullptr;
    nlohmann::json dump;
    dump["mode"] = GameModelName(board->shownMode);
    const LeaderboardScores* scores = GameCenterManager::Instance().Loaded(board->shownMode);
    nlohmann::json rows = nlohmann::json::array();
    if (scores)
        for (const LeaderboardRow& row : scores->top)
            rows.push_back({{"rank", row.rank}, {"name", row.name}, {"score", row.score}, {"player", row.isPlayer}});
    dump["rows"] = rows;
    dump["player_rank"] = scores ? nlohmann::json(scores->playerRank) : nlohmann::json(nullptr);
    dump["player_score"] = scores ? nlohmann::json(scores->playerScore) : nlohmann::json(nullptr);
    return dump;
}
