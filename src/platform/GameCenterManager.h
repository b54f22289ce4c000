#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/GameEvent.h"
#include "persist/GameModel.h"
#include "platform/GameService.h"

using GameCenterSign = GameEvent<bool>;
using UploadLeaderboard = GameEvent<bool>;
using UploadAchievement = GameEvent<bool>;

// The game's side of the platform game service: sign-in, the player's rank and best score on
// each mode's leaderboard, score reports. An answer from the service that no request of ours
// is waiting for is logged and ignored, and each callback runs at most once.
class GameCenterManager {
public:
    static GameCenterManager& Instance();
    // A new run of the game begins signed out, with no service and nothing asked. Who listens
    // goes on listening: each subscriber goes with its own owner.
    static void Reset();

    void SetService(GameService* service) { service_ = service; }
    void Init() {}
    // Asks the service to sign the local player in.
    void SignIn();

    void SetGameCenterInitCallBack(GameCenterSign cb);
    void HandleAuthenticated(bool success, const std::string& name = {}, const std::string& id = {},
                             bool underage = false);

    void ReportScore(GameModel mode, int64_t Score, UploadLeaderboard UploadCallback);
    void HandleScoreReported(bool success);

    // Loads a mode's leaderboard; the answer lands in Loaded(mode) and onLeaderboardLoaded.
    void LoadLeaderboard(GameModel mode);
    void HandleLeaderboardLoaded(bool success, const LeaderboardScores& scores);
    const LeaderboardScores* Loaded(GameModel mode) const;

    // Achievement progress, for a signed-in player only; each answer reaches upLoadEventCallBack.
    void ReportProgress(double number, const std::string& id);
    void HandleProgressReported(bool success);
    UploadAchievement upLoadEventCallBack;

    // The service's own pages, for a signed-in player only. The desktop's leaderboard page is
    // the game's own screen, which the game opens on onShowLeaderboardUI; it has no
    // achievements page.
    void ShowLeaderboardUI();
    void ShowAchievementsUI();
    GameEvent<> onShowLeaderboardUI;

    // What the service tells of friends and achievements goes to the log, its texts cut short.
    void HandleFriendsLoaded(bool success, const std::vector<std::string>& friends);
    void HandleAchievementsLoaded(const std::vector<std::string>& achievements);
    void HandleAchievementDescriptionsLoaded(const std::vector<std::string>& descriptions);

    bool GameCenterState() const { return signedIn_; }
    const std::string& userInfo() const { return userInfo_; }
    int64_t LocalScore() const { return localScore_; }
    void SetLocalScore(GameModel mode, int64_t value);
    int64_t MaxScore() const { return maxScore_; }
    int Rank() const { return rank_; }

    static constexpr const char* LeaderboardId = "BestScore_KOLU";
    // Each levelled mode keeps its own board: "BestScore_KOLU_" + the mode's name.
    static std::string LeaderboardIdFor(GameModel mode);
    static constexpr GameModel kLeaderboardModes[3] = {GameModel::Arder9x9, GameModel::Classic9x9,
                                                       GameModel::Classic7x7};

    // A mode's leaderboard arrived; a screen that shows it connects when it opens.
    GameEvent<GameModel> onLeaderboardLoaded;

private:
    bool ModeOf(const std::string& leaderboardId, GameModel& mode) const;

    GameService* service_ = nullptr;
    bool signedIn_ = false;
    bool signInPending_ = false;
    std::string userInfo_;
    int64_t localScore_ = 0;
    int64_t maxScore_ = 0;
    int rank_ = 0;
    GameCenterSign InitCallback;
    OneShotSlot<bool> uploadScoreCallback;
    std::string reportPending_;           // the leaderboard a score report waits on
    int progressPending_ = 0;             // achievement reports not yet answered
    std::set<std::string> loadsPending_;  // leaderboards asked for and not yet answered
    std::map<std::string, LeaderboardScores> loaded_;
};
