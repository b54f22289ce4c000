#include "platform/QXAdAggregate.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Quoted.h"
#include "engine/Registered.h"
#include "platform/AdServiceCall.h"

QXAdAggregate* QXAdAggregate::Instance() { return engine::Registered<QXAdAggregate>::Get(); }

void QXAdAggregate::Awake() {
    engine::Registered<QXAdAggregate>::Replace(this);
    RegisterMethod("OnRefreshRemoteConfigSucccess", [this] { OnRefreshRemoteConfigSucccess(); });
    RegisterMessage("OnRefreshRemoteConfigFailed",
                    [this](const std::string& text) { OnRefreshRemoteConfigFailed(text); });
    RegisterMessage("OnAdDisplay", [this](const std::string& text) { OnAdDisplay(text); });
    RegisterMessage("OnAdRequest", [this](const std::string& text) { OnAdRequest(text); });
    RegisterMessage("OnAdComplete", [this](const std::string& text) { OnAdComplete(text); });
    RegisterMessage("OnAdSkipped", [this](const std::string& text) { OnAdSkipped(text); });
    RegisterMessage("OnAdReceived", [this](const std::string& text) { OnAdReceived(text); });
    RegisterMessage("OnFailToReceiveAd", [this](const std::string& text) { OnFailToReceiveAd(text); });
    RegisterMessage("OnAdClicked", [this](const std::string& text) { OnAdClicked(text); });
}

void QXAdAggregate::OnDestroy() { engine::Registered<QXAdAggregate>::Withdraw(this); }

void QXAdAggregate::RefreshRemoteConfigs(const std::vector<QXAGAdZoneType>& zoneTypes) {
    std::string types;
    for (QXAGAdZoneType type : zoneTypes) types += (types.empty() ? "" : ",") + std::to_string(static_cast<int>(type));
    if (!CallAdService("RefreshRemoteConfigs", {types})) return;
    for (const QXAGAdZoneConfig& zone : defaultGonfig.zoneConfigs)
        for (QXAGAdZoneType type : zoneTypes)
            if (zone.zoneType == type) {
                pending_.Expect("request:" + zone.zoneName);
                pending_.Expect("load:" + zone.zoneName);
            }
}

// A shown ad ends once, completed or skipped; its display and clicks the service tells anyway.
void QXAdAggregate::Show(const std::string& method, const std::string& zoneName) {
    if (!CallAdService(method, {zoneName})) return;
    pending_.Expect("end:" + zoneName);
}

void QXAdAggregate::HideBanner(const std::string& zoneName) { CallAdService("HideBanner", {zoneName}); }

// The service refreshes its configuration on its own too, and a refresh pays nothing.
void QXAdAggregate::OnRefreshRemoteConfigSucccess() {
    Saw("OnRefreshRemoteConfigSucccess");
    kRefreshRemoteConfigSucccessEvent.Invoke();
}

void QXAdAggregate::OnRefreshRemoteConfigFailed(const std::string& errorMessage) {
    Saw("OnRefreshRemoteConfigFailed");
    kRefreshRemoteConfigFailedEvent.Invoke(errorMessage);
}

void QXAdAggregate::OnAdDisplay(const std::string& json) {
    ZoneEvent("OnAdDisplay", json, kAdDisplayEvent, {}, Delivery::Always);
}
void QXAdAggregate::OnAdRequest(const std::string& json) {
    ZoneEvent("OnAdRequest", json, kAdRequestEvent, "request", Delivery::AskedOnly);
}
void QXAdAggregate::OnAdComplete(const std::string& json) {
    ZoneEvent("OnAdComplete", json, kAdCompleteEvent, "end", Delivery::AskedOnly);
}
// A skip ends the ad the game showed, so no completion of it counts afterwards.
void QXAdAggregate::OnAdSkipped(const std::string& json) {
    ZoneEvent("OnAdSkipped", json, kAdSkippedEvent, "end", Delivery::Always);
}
void QXAdAggregate::OnAdClicked(const std::string& json) {
    ZoneEvent("OnAdClicked", json, kAdClickEvent, {}, Delivery::Always);
}
void QXAdAggregate::OnFailToReceiveAd(const std::string& json) {
    ZoneEvent("OnFailToReceiveAd", json, kAdFailToReceiveEvent, "load", Delivery::AskedOnly);
}
void QXAdAggregate::OnAdReceived(const std::string& json) {
    engine::Log::Info("zoneConfigJson = " + engine::Quoted(json) + " length = " + std::to_string(json.size()));
    ZoneEvent("OnAdReceived", json, kAdReceivedEvent, "load", Delivery::AskedOnly);
}

// Nobody listening: the text is not even read. Otherwise an answer must be for a zone the game
// asked about, one that zone still waits for.
void QXAdAggregate::ZoneEvent(const char* method, const std::string& json, AdEventSlot<QXAGAdPlatformConfig>& slot,
                              const std::string& answer, Delivery delivery) {
    if (!slot.HasHandlers()) return;
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Warning(std::string("QXAdAggregate: ") + method + ": the zone configuration " +
                             engine::Quoted(json) + " is no JSON object; ignored");
        return;
    }
    QXAGAdPlatformConfig config;
    config.Decode(parsed);
    const bool asked = !answer.empty() && pending_.Take(answer + ":" + config.zoneName);
    if (!asked && delivery == Delivery::AskedOnly) return PendingAnswers::LogUnasked("QXAdAggregate", method, json);
    Saw(std::string(method) + " " + config.zoneName);
    slot.Invoke(config);
}

void QXAdAggregate::Saw(const std::string& what) {
    seen_.push_back(what);
    while (seen_.size() > kSeenKept) seen_.pop_front();
}
