#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/GameService.h"

// The desktop's game service: the guest is signed in at once, and each leaderboard is kept
// on this machine, the guest's best in the preference store beside a fixed table of local
// rivals (assets/Platform/LocalRivals.json) so that the top ten is never empty.
class LocalGameService : public GameService {
public:
    void Authenticate() override;
    void SubmitScore(const std::string& leaderboardId, int64_t score) override;
    void LoadScores(const std::string& leaderboardId) override;
    // The game names no achievements; a report is kept for this run, the highest progress of
    // each id, and answered.
    void ReportProgress(const std::string& achievementId, double percent) override;
    double Progress(const std::string& achievementId) const;

    // Orders a board: higher scores first; of equal scores the one set earlier ranks higher,
    // so every rival (their scores stand from before) is above a player who only ties them.
    static LeaderboardScores Rank(const std::string& leaderboardId, std::vector<LeaderboardRow> rivals,
                                  const std::string& playerName, int64_t playerScore, size_t topCount = 10);

    // The guest's best on a board; before the first report, the mode's own record.
    static int64_t GuestBest(const std::string& leaderboardId);
    static std::string GuestBestKey(const std::string& leaderboardId) { return "local_leaderboard_" + leaderboardId; }

private:
    static std::vector<LeaderboardRow> Rivals(const std::string& leaderboardId);
    std::map<std::string, double> progress_;
};
