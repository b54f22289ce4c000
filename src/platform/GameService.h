#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One row of a leaderboard as the game service hands it over.
struct LeaderboardRow {
    int rank = 0;
    std::string name;
    int64_t score = 0;
    bool isPlayer = false;
};

// A loaded leaderboard: its top rows, and where the signed-in player stands on it.
struct LeaderboardScores {
    std::string leaderboardId;
    std::vector<LeaderboardRow> top;
    int playerRank = 0;
    int64_t playerScore = 0;
};

// The platform's game service. Every request is answered later through GameCenterManager's
// Handle* operations, which check the answer against what was asked.
class GameService {
public:
    virtual ~GameService() = default;
    virtual void Authenticate() = 0;                                                    // HandleAuthenticated
    virtual void SubmitScore(const std::string& leaderboardId, int64_t score) = 0;      // HandleScoreReported
    virtual void LoadScores(const std::string& leaderboardId) = 0;                      // HandleLeaderboardLoaded
    virtual void ReportProgress(const std::string& achievementId, double percent) = 0;  // HandleProgressReported
};
