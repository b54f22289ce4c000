#include "platform/SDKTool.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Quoted.h"
#include "engine/Registered.h"
#include "persist/BuildSettings.h"
#include "persist/PreferenceStore.h"
#include "platform/ChatHost.h"
#include "platform/QXAdAggregate.h"
#include "platform/QXTools.h"

namespace {
const char* const kEvaluatedKey = "SDK_Evaluated";
}

SDKTool* SDKTool::Instance() { return engine::Registered<SDKTool>::Get(); }

void SDKTool::Awake() {
    engine::Registered<SDKTool>::Offer(this);
    inited = true;
    isShowPingJia = BuildSettings::Get("ratePrompt", "0") == "1";
    qxKey = BuildSettings::Get("adServiceKey");
    appId = BuildSettings::Get("adServiceAppId");
    bannnerZoneName = BuildSettings::Get("adBannerZone");
    interstitialZoneName = BuildSettings::Get("adInterstitialZone");
    videoZoneName = BuildSettings::Get("adVideoZone");
}

// The aggregate and the tools wake with this object; the handlers go on once all are up.
void SDKTool::Start() {
    if (QXAdAggregate* aggregate = qxAd())
        aggregate->kAdRequestEvent.Add(
            GameEvent<QXAGAdPlatformConfig>::Bind(this, [](const QXAGAdPlatformConfig& config) {
                engine::Log::Warning("fetching the " + engine::Quoted(config.zoneName) + " ad");
            }));
    if (QXTools* tools = qxTools()) {
        tools->kOnRateBlock.Add(GameEvent<>::Bind(this, [this] {
            rateAnswer_ = "rated";
            SetEvaluated(true);
            onRateSuccess.Fire();
        }));
        tools->kOnRateTipCancelBlock.Add(GameEvent<>::Bind(this, [this] {
            rateAnswer_ = "declined";
            onRateSuccess.Clear();
        }));
    }
}

void SDKTool::OnDestroy() { engine::Registered<SDKTool>::Withdraw(this); }

bool SDKTool::Evaluated() { return PreferenceStore::GetInt(kEvaluatedKey, 0) > 0; }

void SDKTool::SetEvaluated(bool evaluated) {
    PreferenceStore::SetInt(kEvaluatedKey, evaluated ? 1 : 0);
    PreferenceStore::Save();
}

std::string SDKTool::RateAnswer() const {
    if (!rateAnswer_.empty()) return rateAnswer_;
    return Evaluated() ? "rated" : std::string();
}

int SDKTool::GetNetworkReachabilityType() const {
    const ChatHost* host = ChatHost::Current();
    return host ? host->NetworkReachability() : 0;
}

bool SDKTool::IsNetworking() const {
    switch (GetNetworkReachabilityType()) {
        case 1:
            engine::Log::Info("on the carrier's network (2G, 3G, 4G)");
            return true;
        case 2:
            engine::Log::Info("on a Wi-Fi network");
            return true;
        case 0:
            engine::Log::Info("no network connection");
            return false;
        default:
            return false;
    }
}

void SDKTool::Rate(const std::string& title, const std::string& text, const std::string& btnOk,
                   const std::string& btnCanel, const std::string& reteOk, GameEvent<> callback) {
    if (!isShowPingJia) {
        engine::Log::Info("rating: the prompt is off");
        return;
    }
    if (Evaluated()) {
        engine::Log::Info("rating: the player has rated already");
        return;
    }
    QXTools* tools = qxTools();
    if (!tools) return;
    ++rateAskCount;
    onRateSuccess.Set(std::move(callback));
    tools->RateWithTip(title, text, btnOk, btnCanel, reteOk);
}

QXAdAggregate* SDKTool::qxAd() {
    if (!qxAd_) qxAd_ = node()->GetComponent<QXAdAggregate>();
    return qxAd_.get();
}

QXTools* SDKTool::qxTools() {
    if (!qxTools_) qxTools_ = node()->GetComponent<QXTools>();
    return qxTools_.get();
}
