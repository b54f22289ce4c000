#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameEvent.h"
#include "platform/AdEventSlot.h"
#include "platform/PendingAnswers.h"

// The advertising service's tools: its remote parameters, its rating dialogs, its full-screen
// and floating ads. The service answers by calling this object's methods by name; an answer
// reaches the attached handlers only when the game asked for it, and only once.
class QXTools : public engine::Behaviour {
public:
    static QXTools* Instance();

    AdEventSlot<std::string> kOnGetParamBack;
    AdEventSlot<std::string> kOnGetParamError;
    AdEventSlot<std::string> kOnGetAdGift;
    AdEventSlot<> kOnRateBlock;
    AdEventSlot<> kOnRateTipOkBlock;
    AdEventSlot<> kOnRateTipCancelBlock;
    AdEventSlot<> kOnBigPicClose;
    AdEventSlot<> kOnBigPicOpen;
    AdEventSlot<bool> kCheckSecondReviewStatusCallback;

    // Starts the service with its account keys; it answers with its parameters or an error.
    void Init(const std::string& qxkey, const std::string& qxChannel, const std::string& appId);
    void InitAdsdk() {}
    void ReviewPort() {}
    std::string GetParamOf(const std::string& key);
    bool IsCanRate();
    void RateWithTip(const std::string& title, const std::string& message, const std::string& yesButton,
                     const std::string& noButton, const std::string& rateSuccessMessage);
    void RateWithUrl(const std::string& rateSuccessMessage);
    void ShowBigPic();
    void ShowAdTriangle();
    void HideAdTriangle();
    void ShowAdCircle();
    void HideAdCircle();
    // Asks the service whether the game is under review; without a service the answer is
    // false at once.
    void CheckSecondReviewStatus(GameEvent<bool> callback);

    // The service's calls
    void GetParamBack(const std::string& msg);
    void GetParamError(const std::string& errorMsg);
    void GetAdGift(const std::string& msg);
    void RateBlock();
    void RateTipOkBlock();
    void RateTipCancelBlock();
    void BigPicOpen();
    void BigPicClose();
    void OnSecondReviewCallback(const std::string& isReviewStatusStr);

    void Awake() override;
    void OnDestroy() override;

private:
    // Takes the waiting request for this answer, or logs the answer as unasked.
    bool Answers(const std::string& answer, const std::string& method, const std::string& text = {});
    PendingAnswers pending_;
    OneShotSlot<bool> reviewCallback_;
};
