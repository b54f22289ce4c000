#include "platform/QXTools.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Quoted.h"
#include "engine/Registered.h"
#include "platform/AdServiceCall.h"
#include "platform/HostBridge.h"

QXTools* QXTools::Instance() { return engine::Registered<QXTools>::Get(); }

void QXTools::Awake() {
    engine::Registered<QXTools>::Replace(this);
    RegisterMessage("GetParamBack", [this](const std::string& text) { GetParamBack(text); });
    RegisterMessage("GetParamError", [this](const std::string& text) { GetParamError(text); });
    RegisterMessage("GetAdGift", [this](const std::string& text) { GetAdGift(text); });
    RegisterMethod("RateBlock", [this] { RateBlock(); });
    RegisterMethod("RateTipOkBlock", [this] { RateTipOkBlock(); });
    RegisterMethod("RateTipCancelBlock", [this] { RateTipCancelBlock(); });
    RegisterMethod("BigPicOpen", [this] { BigPicOpen(); });
    RegisterMethod("BigPicClose", [this] { BigPicClose(); });
    RegisterMessage("OnSecondReviewCallback", [this](const std::string& text) { OnSecondReviewCallback(text); });
}

void QXTools::OnDestroy() { engine::Registered<QXTools>::Withdraw(this); }

bool QXTools::Answers(const std::string& answer, const std::string& method, const std::string& text) {
    if (pending_.Take(answer)) return true;
    PendingAnswers::LogUnasked("QXTools", method, text);
    return false;
}

// The keys go to the service and nowhere else: not into the log.
void QXTools::Init(const std::string& qxkey, const std::string& qxChannel, const std::string& appId) {
    if (CallAdService("Init", {qxkey, qxChannel, appId})) pending_.Expect("param");
}

std::string QXTools::GetParamOf(const std::string& key) {
    HostBridge* host = HostBridge::Current();
    const auto answer = host ? host->CallStaticText("GetParamOf", {key}) : std::nullopt;
    return answer.value_or(std::string());
}

bool QXTools::IsCanRate() {
    HostBridge* host = HostBridge::Current();
    return host && host->CallStaticText("IsCanRate", {}).value_or("False") == "True";
}

// The service answers a rating dialog with ok or cancel, and after ok with the rating done.
void QXTools::RateWithTip(const std::string& title, const std::string& message, const std::string& yesButton,
                          const std::string& noButton, const std::string& rateSuccessMessage) {
    if (CallAdService("RateWithTip", {node()->name(), title, message, yesButton, noButton, rateSuccessMessage}))
        pending_.Expect("tip");
}

void QXTools::RateWithUrl(const std::string& rateSuccessMessage) {
    if (CallAdService("RateWithUrl", {node()->name(), rateSuccessMessage})) pending_.Expect("rate");
}

void QXTools::ShowBigPic() {
    if (!CallAdService("ShowBigPic")) return;
    pending_.Expect("bigPicOpen");
    pending_.Expect("bigPicClose");
}

void QXTools::ShowAdTriangle() { CallAdService("ShowAdTriangle", {"1.0"}); }
void QXTools::HideAdTriangle() { CallAdService("HideAdTriangle"); }
void QXTools::ShowAdCircle() { CallAdService("ShowAdCircle", {"0.8", "0.85", "1.0"}); }
void QXTools::HideAdCircle() { CallAdService("HideAdCircle"); }

void QXTools::CheckSecondReviewStatus(GameEvent<bool> callback) {
    HostBridge* host = HostBridge::Current();
    if (!host || !host->CallStaticWith("CheckSecondReviewStatus", {node()->name()})) {
        callback.Invoke(false);
        return;
    }
    reviewCallback_.Set(std::move(callback));
    pending_.Expect("review");
}

void QXTools::GetParamBack(const std::string& msg) {
    if (!Answers("param", "GetParamBack", msg)) return;
    kOnGetParamBack.Invoke(msg);
}

void QXTools::GetParamError(const std::string& errorMsg) {
    if (!Answers("param", "GetParamError", errorMsg)) return;
    kOnGetParamError.Invoke(errorMsg);
}

// The game asks the service for no gifts, so none is taken.
void QXTools::GetAdGift(const std::string& msg) { PendingAnswers::LogUnasked("QXTools", "GetAdGift", msg); }

void QXTools::RateTipOkBlock() {
    if (!Answers("tip", "RateTipOkBlock")) return;
    pending_.Expect("rate");  // the player went on to rate
    kOnRateTipOkBlock.Invoke();
}

void QXTools::RateTipCancelBlock() {
    if (!Answers("tip", "RateTipCancelBlock")) return;
    kOnRateTipCancelBlock.Invoke();
}

void QXTools::RateBlock() {
    if (!Answers("rate", "RateBlock")) return;
    kOnRateBlock.Invoke();
}

void QXTools::BigPicOpen() {
    if (!Answers("bigPicOpen", "BigPicOpen")) return;
    kOnBigPicOpen.Invoke();
}

void QXTools::BigPicClose() {
    if (!Answers("bigPicClose", "BigPicClose")) return;
    kOnBigPicClose.Invoke();
}

void QXTools::OnSecondReviewCallback(const std::string& isReviewStatusStr) {
    if (!Answers("review", "OnSecondReviewCallback", isReviewStatusStr)) return;
    const bool underReview = isReviewStatusStr == "True" || isReviewStatusStr == "true";
    if (!underReview && isReviewStatusStr != "False" && isReviewStatusStr != "false")
        engine::Log::Warning("QXTools: review status " + engine::Quoted(isReviewStatusStr) +
                             " is no boolean; read as False");
    reviewCallback_.Fire(underReview);
    kCheckSecondReviewStatusCallback.Invoke(underReview);
}
