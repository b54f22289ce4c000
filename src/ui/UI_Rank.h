#pragma once
#include <array>
#include <string>
#include <vector>

#include "persist/GameModel.h"
#include "platform/GameService.h"
#include "ui/AUIBase.h"

namespace engine {
class Text;
}

// The friend ranking: a podium of the leaderboard's top three, shown once the chat host's
// permission to use the player's friends is granted. It asks the host for its permission
// settings when it opens; without the permission it offers to open the host's settings page.
class UI_Rank : public AUIBase {
public:
    static constexpr const char* kFriendScope = "scope.WxFriendInteraction";

    GameModel mode = GameModel::Classic9x9;  // whose leaderboard the podium shows
    GameEvent<> OnClosePanel;

    void SetEvent(GameEvent<> closePanel) { OnClosePanel = std::move(closePanel); }
    void Close() override;
    void getWxSettingSuccess(const std::string& getMsg);
    void getWxSettingFail(const std::string& getMsg);
    void showLimitSet();
    void getWxLimitSetSuccess(const std::string& getMsg);
    void getWxLimitSetFail(const std::string& getMsg);

    // "asking" until the host answered, then "granted" or "denied".
    const std::string& permission() const { return permission_; }
    // The places on the podium, first place first; empty while it is not shown.
    const std::vector<LeaderboardRow>& podium() const { return podium_; }

    void Awake() override;
    void OnEnable() override;

private:
    void FillPodium();
    void Prompt(const std::string& textKey, bool offerSettings);
    engine::Node* obj_champion = nullptr;
    engine::Node* obj_secondPlace = nullptr;
    engine::Node* obj_thirdPlace = nullptr;
    std::array<engine::Node*, 3> spr_head{};
    std::array<engine::Text*, 3> text_nickName{}, text_noStopRemove{}, text_score{};
    std::string permission_ = "asking";
    std::vector<LeaderboardRow> podium_;
};
