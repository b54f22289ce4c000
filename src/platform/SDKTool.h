#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameEvent.h"

class QXAdAggregate;
class QXTools;

// The game's front end to the advertising and rating service: the rating prompt, whose answer
// is kept in the store, and the network check. Its advertisement calls have nothing to show
// on their own; the aggregate and the tools on the same object do the service's work.
class SDKTool : public engine::Behaviour {
public:
    static SDKTool* Instance();

    bool isShowPingJia = false;  // the rating prompt is offered (the setting "ratePrompt")
    bool inited = false;
    std::string qxKey, appId;
    std::string bannnerZoneName, interstitialZoneName, videoZoneName;  // the service's zone names (settings)
    int rateAskCount = 0;
    GameEvent<> onVideoADFinish, onVideoADFailed;

    // "SDK_Evaluated": the player has rated the game. Setting it saves the store at once.
    static bool Evaluated();
    static void SetEvaluated(bool evaluated);

    // The entry component's parameter callback; nothing is kept or called.
    void SetQXInfCallBack(const GameEvent<>& /*back*/) {}
    bool IsNetworking() const;
    int GetNetworkReachabilityType() const;

    void ShowBanner() {}
    void HideBanner() {}
    void ShowInterstitial() {}
    void ShowVideo(const GameEvent<>& /*callback*/, int /*VideoPuss*/) {}
    void PauseGame(bool /*pause*/) {}
    void ShowRoundQXAds(bool /*show*/) {}
    void ShowTriangleQXAds(bool /*show*/) {}
    void ShowWelcomeAds() {}
    // Asks the player to rate the game through the service's dialog, unless the prompt is off
    // or the player has rated already; callback runs once the rating is done.
    void Rate(const std::string& title, const std::string& text, const std::string& btnOk, const std::string& btnCanel,
              const std::string& reteOk, GameEvent<> callback);

    // "rated", "declined" or empty while the player has given no answer in this run (a
    // rating from an earlier run reads "rated").
    std::string RateAnswer() const;

    QXAdAggregate* qxAd();
    QXTools* qxTools();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    OneShotSlot<> onRateSuccess;
    std::string rateAnswer_;
    engine::Ref<QXAdAggregate> qxAd_;
    engine::Ref<QXTools> qxTools_;
};
