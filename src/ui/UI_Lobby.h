#pragma once
#include <string>

#include "engine/DelayCall.h"
#include "engine/GameEvent.h"
#include "meta/ChallengeCode.h"
#include "persist/GameModel.h"
#include "ui/AUIBase.h"
#include "ui/UIManager.h"

namespace engine {
class Text;
}

// The lobby: pick a mode (or continue a saved round), play a friend's challenge from its code,
// open the side screens, take free gold for a video under a three-minute cool-down, read the
// health notice.
class UI_Lobby : public AUIBase {
public:
    static UI_Lobby* Instance();

    GameEvent<bool, GameModel> onStartGame;
    int32_t m_nShareCD = 0;
    bool m_bIsCanShare = true;

    void SetEvent(GameEvent<bool, GameModel> startGame) { onStartGame = std::move(startGame); }
    void UpdateGoldText();
    void ShowManorPanel();
    void HideHealthNotice();
    void HideHealthNoticePage();
    void ShowSuitAgeInfoPage();
    void HideSuitAgeInfoPage();
    void SetShareState();
    void DelayGetShareReward(int nPlus);

    // Opens the challenge dialog; `typed` fills its entry (empty: the code of an unfinished
    // challenge round, if one is saved).
    void ShowChallenge(const std::string& typed = {});
    // Starts a challenge's round under its own keys, or offers to continue it when its round
    // is saved; an unfinished round of another challenge of the mode gives way to it.
    void PlayChallenge(const ChallengeCode::Round& challenge);
    // A code from outside the game (the command line's --challenge, a link's #challenge=):
    // the challenge dialog opens with it as soon as the player reaches the lobby, at once when
    // the lobby is up. An empty code withdraws one offered before.
    static void OfferChallenge(const std::string& code);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    static constexpr int kShareCoolDownSeconds = 180;
    static constexpr int kFreeGold = 5;
    static constexpr int kFlyingCoins = 8;

private:
    void Arder() { ChooseMode(GameModel::Arder9x9); }
    void Primary() { ChooseMode(GameModel::Classic9x9); }
    void Intermediate() { ChooseMode(GameModel::Classic7x7); }
    void Advanced() { ChooseMode(GameModel::Special); }
    void ChooseMode(GameModel mode);
    void StartGame(bool isLoad, GameModel mode);
    void InitGameModel(GameModel gameModel);
    bool IsSaveFile(GameModel gameModel);
    void ShowLoadTips(GameModel mode);
    void ShowSignPanel();
    // A video for gold, at most once in three minutes (the shop button too).
    void FreeGold();
    void RewardGold();
    void DelayShowRewardPage();
    void CheckShareState();
    void UpdateCDTime();
    void FailMessage(const std::string& strMessage);
    void ShowHelp();
    void ShowRank();
    void ShowSetting();
    void OpenShop();  // the shop of gold packs and ball skins
    void ShowOppoMore();
    void CloseOtherPanel();
    void ShowMainUI();
    void HideMainUI();
    void StartCountdown(int seconds);
    // Opens a side screen on top, its screen component a T, and brings the lobby back when
    // it closes, or at once if the screen cannot be built.
    template <class T = AUIBase>
    T* OpenPanel(const std::string& name) {
        T* panel = UIManager::OpenOnTop<T>(name);
        ComeBackAfter(name, panel);
        return panel;
    }
    void ComeBackAfter(const std::string& name, AUIBase* panel);

    engine::Node* Logo = nullptr;
    engine::Node* Gold = nullptr;
    engine::Node* HealthNoticePage = nullptr;
    engine::Node* SuitAgeNoticePage = nullptr;
    engine::Node* modeButtons[4] = {nullptr, nullptr, nullptr, nullptr};  // Arder9x9, Classic9x9, Classic7x7, Special
    engine::Node* moreBtn = nullptr;
    engine::Text* goldText = nullptr;
    engine::Text* HighestScoreText = nullptr;
    engine::Text* text_shareCD = nullptr;
    Common::DelayHandle shareCDTimeUpdate;
};
