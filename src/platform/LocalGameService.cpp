#include "platform/LocalGameService.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "persist/GameLimits.h"
#include "persist/PreferenceStore.h"
#include "persist/StoredValues.h"
#include "platform/DesktopHost.h"
#include "platform/GameCenterManager.h"

namespace {
// The mode a board belongs to, by its id's suffix; empty for a board of no mode.
std::string ModeNameOf(const std::string& leaderboardId) {
    for (GameModel mode : GameCenterManager::kLeaderboardModes)
        if (GameCenterManager::LeaderboardIdFor(mode) == leaderboardId) return GameModelName(mode);
    return {};
}
}  // namespace

void LocalGameService::Authenticate() {
    const std::string guest = DesktopHost::GuestAccount();
    GameCenterManager::Instance().HandleAuthenticated(true, guest, guest, false);
}

void LocalGameService::SubmitScore(const std::string& leaderboardId, int64_t score) {
    if (ModeNameOf(leaderboardId).empty() || score < 0 || score > GameLimits::kMaxScore) {
        engine::Log::Warning("local leaderboard: score " + std::to_string(score) + " for \"" +
                             engine::Log::Shorten(leaderboardId) + "\" refused");
        GameCenterManager::Instance().HandleScoreReported(false);
        return;
    }
    // The first report is written even when it only equals the record the board fell back on.
    if (!PreferenceStore::HasKey(GuestBestKey(leaderboardId)) || score > GuestBest(leaderboardId)) {
        PreferenceStore::SetInt(GuestBestKey(leaderboardId), static_cast<int32_t>(score));
        PreferenceStore::Save();
    }
    GameCenterManager::Instance().HandleScoreReported(true);
}

void LocalGameService::LoadScores(const std::string& leaderboardId) {
    const bool known = !ModeNameOf(leaderboardId).empty();
    LeaderboardScores scores =
        known ? Rank(leaderboardId, Rivals(leaderboardId), DesktopHost::GuestAccount(), GuestBest(leaderboardId))
              : LeaderboardScores{leaderboardId, {}, 0, 0};
    GameCenterManager::Instance().HandleLeaderboardLoaded(known, scores);
}

void LocalGameService::ReportProgress(const std::string& achievementId, double percent) {
    const bool valid = !achievementId.empty() && achievementId.size() <= 64 && std::isfinite(percent) && percent >= 0 &&
                       percent <= 100;
    if (!valid) {
        engine::Log::Warning("local achievements: progress for \"" + engine::Log::Shorten(achievementId) +
                             "\" refused");
        GameCenterManager::Instance().HandleProgressReported(false);
        return;
    }
    double& kept = progress_[achievementId];
    kept = std::max(kept, percent);
    GameCenterManager::Instance().HandleProgressReported(true);
}

double LocalGameService::Progress(const std::string& achievementId) const {
    auto found = progress_.find(achievementId);
    return found == progress_.end() ? 0 : found->second;
}

int64_t LocalGameService::GuestBest(const std::string& leaderboardId) {
    const std::string key = GuestBestKey(leaderboardId);
    if (PreferenceStore::HasKey(key)) return StoredValues::ReadIntWithin(key, 0, 0, GameLimits::kMaxScore);
    return StoredValues::ReadIntWithin("HighScore_" + ModeNameOf(leaderboardId), 0, 0, GameLimits::kMaxScore);
}

LeaderboardScores LocalGameService::Rank(const std::string& leaderboardId, std::vector<LeaderboardRow> rivals,
                                         const std::string& playerName, int64_t playerScore, size_t topCount) {
    std::stable_sort(rivals.begin(), rivals.end(),
                     [](const LeaderboardRow& a, const LeaderboardRow& b) { return a.score > b.score; });
    const auto above = std::count_if(rivals.begin(), rivals.end(),
                                     [playerScore](const LeaderboardRow& r) { return r.score >= playerScore; });
    LeaderboardRow player{0, playerName, playerScore, true};
    rivals.insert(rivals.begin() + above, player);
    LeaderboardScores scores{leaderboardId, {}, static_cast<int>(above) + 1, playerScore};
    for (size_t i = 0; i < rivals.size() && i < topCount; ++i) {
        rivals[i].rank = static_cast<int>(i) + 1;
        scores.top.push_back(rivals[i]);
    }
    return scores;
}

std::vector<LeaderboardRow> LocalGameService::Rivals(const std::string& leaderboardId) {
    std::vector<LeaderboardRow> rivals;
    const std::string mode = ModeNameOf(leaderboardId);
    const nlohmann::json* table = engine::Resources::LoadPrefab("Platform/LocalRivals");
    if (!table || !table->contains("rivals") || !(*table)["rivals"].is_array()) {
        engine::Log::Warning("local leaderboard: Platform/LocalRivals has no rivals; the guest stands alone");
        return rivals;
    }
    for (const nlohmann::json& rival : (*table)["rivals"]) {
        if (!rival.is_object() || !rival.contains("name") || !rival["name"].is_string() || !rival.contains(mode))
            continue;
        const nlohmann::json& score = rival[mode];
        if (!score.is_number_integer() || score.get<int64_t>() < 0 || score.get<int64_t>() > GameLimits::kMaxScore) {
            engine::Log::Warning("local leaderboard: a rival's " + mode + " score is not a score; left out");
            continue;
        }
        rivals.push_back({0, rival["name"].get<std::string>(), score.get<int64_t>(), false});
    }
    return rivals;
}
