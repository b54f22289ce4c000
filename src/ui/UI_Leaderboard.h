#pragma once
#include <string>

#include "persist/GameModel.h"
#include "ui/AUIBase.h"

struct LeaderboardScores;

// The leaderboards of the three levelled modes: a tab per mode, the top ten (rank, name,
// score) with the player's own row marked, and the player's rank and best below them.
class UI_Leaderboard : public AUIBase {
public:
    static constexpr int kRows = 10;

    GameModel shownMode = GameModel::Classic9x9;

    void ShowMode(GameModel mode);
    void ShowFriends();
    void Close() override;

    void Awake() override;
    void OnEnable() override;

private:
    void ShowScores(const LeaderboardScores* scores);
    void MarkTab(GameModel mode);
};
