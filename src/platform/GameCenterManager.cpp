#include "platform/GameCenterManager.h"

#include "engine/Log.h"
#include "engine/Quoted.h"
#include "persist/GameLimits.h"
#include "persist/PreferenceStore.h"
#include "persist/StoredValues.h"

namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

GameCenterManager& GameCenterManager::Instance() {
    static GameCenterManager instance;
    return instance;
}

void GameCenterManager::Reset() {
    GameCenterManager& current = Instance();
    GameCenterManager fresh;
    fresh.onShowLeaderboardUI = std::move(current.onShowLeaderboardUI);
    fresh.onLeaderboardLoaded = std::move(current.onLeaderboardLoaded);
    current = std::move(fresh);
}

std::string GameCenterManager::LeaderboardIdFor(GameModel mode) {
    return std::string(LeaderboardId) + "_" + GameModelName(mode);
}

bool GameCenterManager::ModeOf(const std::string& leaderboardId, GameModel& mode) const {
    for (GameModel each : kLeaderboardModes)
        if (LeaderboardIdFor(each) == leaderboardId) {
            mode = each;
            return true;
        }
    return false;
}

void GameCenterManager::SignIn() {
    if (!service_) {
        engine::Log::Warning("game service: none on this platform; the player stays signed out");
        return;
    }
    if (signedIn_ || signInPending_) return;
    signInPending_ = true;
    service_->Authenticate();
}

void GameCenterManager::SetGameCenterInitCallBack(GameCenterSign cb) {
    InitCallback = std::move(cb);
    if (!signedIn_) return;
    GameCenterSign call = std::move(InitCallback);
    InitCallback = {};
    call.Invoke(true);
}

void GameCenterManager::HandleAuthenticated(bool success, const std::string& name, const std::string& id,
                                            bool underage) {
    if (!signInPending_) {
        engine::Log::Warning(std::string("game service: a sign-in answer (") + TrueFalse(success) +
                             ") that nothing asked for is ignored");
        return;
    }
    signInPending_ = false;
    signedIn_ = success;
    engine::Log::Info(std::string("*** HandleAuthenticated: success = ") + TrueFalse(success));
    if (!success) {
        InitCallback.Invoke(false);  // it stays set, so a later success still reaches it
        engine::Log::Info("game service: sign-in failed");
        return;
    }
    userInfo_ = "Username: " + engine::Quoted(name) + "\nUser ID: " + engine::Quoted(id) +
                "\nIsUnderage: " + TrueFalse(underage);
    engine::Log::Info("game service: signed in");
    engine::Log::Info(userInfo_);
    GameCenterSign call = std::move(InitCallback);
    InitCallback = {};
    call.Invoke(true);
    for (GameModel mode : kLeaderboardModes) LoadLeaderboard(mode);
}

void GameCenterManager::ReportScore(GameModel mode, int64_t Score, UploadLeaderboard UploadCallback) {
    uploadScoreCallback.Set(std::move(UploadCallback));
    GameModel boardMode{};
    if (!signedIn_ || !service_ || !ModeOf(LeaderboardIdFor(mode), boardMode)) {
        uploadScoreCallback.Fire(false);  // signed out, or a mode without a leaderboard
        return;
    }
    reportPending_ = LeaderboardIdFor(mode);
    service_->SubmitScore(reportPending_, Score);
}

void GameCenterManager::HandleScoreReported(bool success) {
    if (reportPending_.empty()) {
        engine::Log::Warning(std::string("game service: a score report answer (") + TrueFalse(success) +
                             ") that no report waits for is ignored");
        return;
    }
    const std::string leaderboard = std::move(reportPending_);
    reportPending_.clear();
    engine::Log::Info(std::string("*** HandleScoreReported: success = ") + TrueFalse(success));
    uploadScoreCallback.Fire(success);
    GameModel mode{};
    if (success && ModeOf(leaderboard, mode)) LoadLeaderboard(mode);
}

void GameCenterManager::ReportProgress(double number, const std::string& id) {
    if (!signedIn_ || !service_) return;
    ++progressPending_;
    service_->ReportProgress(id, number);
}

void GameCenterManager::HandleProgressReported(bool success) {
    if (progressPending_ == 0) {
        engine::Log::Warning(std::string("game service: an achievement answer (") + TrueFalse(success) +
                             ") that no report waits for is ignored");
        return;
    }
    --progressPending_;
    engine::Log::Info(std::string("*** HandleProgressReported: success = ") + TrueFalse(success));
    upLoadEventCallBack.Invoke(success);
}

void GameCenterManager::ShowLeaderboardUI() {
    if (signedIn_) onShowLeaderboardUI.Invoke();
}

void GameCenterManager::ShowAchievementsUI() {
    if (signedIn_) engine::Log::Info("game service: this platform has no achievements page");
}

void GameCenterManager::HandleFriendsLoaded(bool success, const std::vector<std::string>& friends) {
    engine::Log::Info(std::string("*** HandleFriendsLoaded: success = ") + TrueFalse(success));
    for (const std::string& each : friends) engine::Log::Info("* friend = " + engine::Quoted(each));
}

void GameCenterManager::HandleAchievementsLoaded(const std::vector<std::string>& achievements) {
    engine::Log::Info("* HandleAchievementsLoaded");
    for (const std::string& each : achievements) engine::Log::Info("* achievement = " + engine::Quoted(each));
}

void GameCenterManager::HandleAchievementDescriptionsLoaded(const std::vector<std::string>& descriptions) {
    engine::Log::Info("*** HandleAchievementDescriptionsLoaded");
    for (const std::string& each : descriptions)
        engine::Log::Info("* achievementDescription = " + engine::Quoted(each));
}

void GameCenterManager::LoadLeaderboard(GameModel mode) {
    if (!signedIn_ || !service_) return;
    const std::string id = LeaderboardIdFor(mode);
    if (!loadsPending_.insert(id).second) return;  // already asked
    service_->LoadScores(id);
}

void GameCenterManager::HandleLeaderboardLoaded(bool success, const LeaderboardScores& scores) {
    GameModel mode{};
    if (!loadsPending_.erase(scores.leaderboardId) || !ModeOf(scores.leaderboardId, mode)) {
        engine::Log::Warning("game service: leaderboard " + engine::Quoted(scores.leaderboardId) +
                             " arrived unasked and is ignored");
        return;
    }
    if (!success) return;
    loaded_[scores.leaderboardId] = scores;
    rank_ = scores.playerRank;
    maxScore_ = scores.top.empty() ? 0 : scores.top.front().score;
    SetLocalScore(mode, scores.playerScore);
    onLeaderboardLoaded.Invoke(mode);
}

const LeaderboardScores* GameCenterManager::Loaded(GameModel mode) const {
    auto found = loaded_.find(LeaderboardIdFor(mode));
    return found == loaded_.end() ? nullptr : &found->second;
}

void GameCenterManager::SetLocalScore(GameModel mode, int64_t value) {
    if (value == localScore_) return;
    localScore_ = value;
    // The mode's record follows the leaderboard up, never down: a record the player holds
    // here is not lost to a board that has not heard of it yet.
    const std::string key = "HighScore_" + GameModelName(mode);
    const int64_t board = value & 0xFFFFFFFF;
    if (board > StoredValues::ReadIntWithin(key, 0, 0, GameLimits::kMaxScore) && board <= GameLimits::kMaxScore)
        PreferenceStore::SetInt(key, static_cast<int32_t>(board));
}
