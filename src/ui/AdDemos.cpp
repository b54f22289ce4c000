#include "ui/AdDemos.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Quoted.h"
#include "engine/Resources.h"
#include "engine/TextTable.h"
#include "engine/Widgets.h"
#include "persist/BuildSettings.h"
#include "platform/QXAdAggregate.h"
#include "platform/QXTools.h"

namespace {
void SetOutput(engine::Node* demo, const std::string& text) {
    if (engine::Node* output = demo->Find("Output"))
        if (auto* label = output->GetComponent<engine::Text>()) label->SetText(text);
}

// Attaches a handler to a slot and keeps how to take it off again.
template <class Slot, class Handler>
void Attach(std::vector<std::function<void()>>& detach, Slot& slot, Handler handler) {
    const long id = slot.Add(std::move(handler));
    detach.push_back([&slot, id] { slot.Remove(id); });
}

// The player reads the zone by its kind in the game's language; the zone's own name is the
// service's configuration and may be in either language.
std::string ZoneLabel(const QXAGAdPlatformConfig& config) {
    switch (config.zoneType) {
        case QXAGAdZoneType::Banner:
            return engine::TextTable::Get("ad_zone.banner");
        case QXAGAdZoneType::Interstitial:
            return engine::TextTable::Get("ad_zone.interstitial");
        case QXAGAdZoneType::Video:
            return engine::TextTable::Get("ad_zone.video");
    }
    return config.zoneName;
}

std::string Zoned(const char* key, const QXAGAdPlatformConfig& config) {
    return engine::TextTable::Format(key, {{"zone", ZoneLabel(config)}});
}

const char* const kButtons[] = {"ShowBannerBtn", "HideBannerBtn", "InterstitialBtn", "VideoBtn"};
}  // namespace

void QXAdAggregateExample::Show(const std::string& text) { SetOutput(node(), text); }

void QXAdAggregateExample::Enable(const char* button, bool enabled) {
    engine::Node* found = node()->Find(button);
    if (!found) return;
    if (auto* control = found->GetComponent<engine::Button>()) control->interactable = enabled;
    if (auto* image = found->GetComponent<engine::Image>())
        image->SetSprite(enabled ? "Sprites/UI/btn_orange" : "Sprites/UI/btn_grey");
}

void QXAdAggregateExample::Start() {
    bannerZone = BuildSettings::Get("adBannerZone");
    interstitialZone = BuildSettings::Get("adInterstitialZone");
    videoZone = BuildSettings::Get("adVideoZone");
    QXAdAggregate* aggregate = QXAdAggregate::Instance();
    QXTools* tools = QXTools::Instance();
    if (!aggregate || !tools) return;

    auto bind = [this](auto call) { return GameEvent<QXAGAdPlatformConfig>::Bind(this, call); };
    Attach(detach_, tools->kOnGetParamBack,
           GameEvent<std::string>::Bind(this, [this](const std::string&) { OnParams(); }));
    Attach(detach_, tools->kOnGetParamError,
           GameEvent<std::string>::Bind(this, [this](const std::string&) { OnParams(); }));
    Attach(detach_, aggregate->kRefreshRemoteConfigSucccessEvent,
           GameEvent<>::Bind(this, [this] { Show(engine::TextTable::Get("ad_demo.config_ok")); }));
    Attach(detach_, aggregate->kRefreshRemoteConfigFailedEvent,
           GameEvent<std::string>::Bind(
               this, [this](const std::string&) { Show(engine::TextTable::Get("ad_demo.config_failed")); }));
    Attach(detach_, aggregate->kAdRequestEvent,
           bind([this](const QXAGAdPlatformConfig& c) { Show(Zoned("ad_demo.requesting", c)); }));
    Attach(detach_, aggregate->kAdReceivedEvent, bind([this](const QXAGAdPlatformConfig& c) {
               Show(Zoned("ad_demo.received", c));
               engine::Log::Info(std::string("config.zoneType = ") + ZoneTypeName(c.zoneType));
               if (c.zoneType == QXAGAdZoneType::Video) Enable("VideoBtn", true);
               if (c.zoneType == QXAGAdZoneType::Interstitial) Enable("InterstitialBtn", true);
               if (c.zoneType == QXAGAdZoneType::Banner) {
                   Enable("ShowBannerBtn", true);
                   Enable("HideBannerBtn", true);
               }
           }));
    auto disableShown = [this](const QXAGAdPlatformConfig& c) {
        if (c.zoneType == QXAGAdZoneType::Video) Enable("VideoBtn", false);
        if (c.zoneType == QXAGAdZoneType::Interstitial) Enable("InterstitialBtn", false);
    };
    Attach(detach_, aggregate->kAdFailToReceiveEvent, bind([this, disableShown](const QXAGAdPlatformConfig& c) {
               Show(Zoned("ad_demo.failed", c));
               disableShown(c);
           }));
    Attach(detach_, aggregate->kAdDisplayEvent, bind([this, disableShown](const QXAGAdPlatformConfig& c) {
               Show(Zoned("ad_demo.displaying", c));
               disableShown(c);
           }));
    Attach(detach_, aggregate->kAdCompleteEvent,
           bind([this](const QXAGAdPlatformConfig& c) { Show(Zoned("ad_demo.completed", c)); }));
    Attach(detach_, aggregate->kAdSkippedEvent,
           bind([this](const QXAGAdPlatformConfig& c) { Show(Zoned("ad_demo.skipped", c)); }));
    Attach(detach_, aggregate->kAdClickEvent,
           bind([this](const QXAGAdPlatformConfig& c) { Show(Zoned("ad_demo.clicked", c)); }));

    if (const nlohmann::json* zones = engine::Resources::LoadPrefab("Platform/AdZones");
        zones && zones->contains("android"))
        aggregate->defaultGonfig = QXAGGlobalConfig::Decode((*zones)["android"]);
    for (const char* button : kButtons) Enable(button, false);
    auto onTap = [this](const char* path, std::function<void()> action) {
        if (engine::Node* found = node()->Find(path))
            if (auto* button = found->GetComponent<engine::Button>()) button->AddListener(this, std::move(action));
    };
    // The buttons show the zone's ad, so the service's events can be seen.
    onTap("ShowBannerBtn", [this] {
        if (auto* a = QXAdAggregate::Instance()) a->ShowBanner(bannerZone);
    });
    onTap("HideBannerBtn", [this] {
        if (auto* a = QXAdAggregate::Instance()) a->HideBanner(bannerZone);
    });
    onTap("InterstitialBtn", [this] {
        if (auto* a = QXAdAggregate::Instance()) a->ShowInterstitial(interstitialZone);
    });
    onTap("VideoBtn", [this] {
        if (auto* a = QXAdAggregate::Instance()) a->ShowVideo(videoZone);
    });
    Show(engine::TextTable::Get("ad_demo.initializing"));
    tools->Init(BuildSettings::Get("adServiceKey"), "desktop", BuildSettings::Get("adServiceAppId"));
}

void QXAdAggregateExample::OnParams() {
    Show(engine::TextTable::Get("ad_demo.fetching_config"));
    if (auto* aggregate = QXAdAggregate::Instance())
        aggregate->RefreshRemoteConfigs({QXAGAdZoneType::Banner, QXAGAdZoneType::Interstitial, QXAGAdZoneType::Video});
}

void QXAdAggregateExample::OnDestroy() {
    // The slots outlive this page only while the service object lives.
    if (QXAdAggregate::Instance() && QXTools::Instance())
        for (auto& detach : detach_) detach();
    detach_.clear();
}

void QXSDKExample::Show(const std::string& text) { SetOutput(node(), text); }

void QXSDKExample::Start() {
    QXTools* tools = QXTools::Instance();
    if (!tools) return;
    Attach(detach_, tools->kOnGetParamBack, GameEvent<std::string>::Bind(this, [this](const std::string& text) {
               Show(engine::TextTable::Get("tools_demo.ready"));
               engine::Log::Info("remote parameters: " + engine::Quoted(text));
           }));
    tools->kOnGetParamError.Add(GameEvent<std::string>::Bind(this, [this](const std::string& text) {
        Show(engine::TextTable::Get("tools_demo.param_error"));
        engine::Log::Info("remote parameters failed: " + engine::Quoted(text));
    }));
    Attach(detach_, tools->kOnRateBlock,
           GameEvent<>::Bind(this, [this] { Show(engine::TextTable::Get("tools_demo.rated")); }));
    Attach(detach_, tools->kOnBigPicClose,
           GameEvent<>::Bind(this, [this] { Show(engine::TextTable::Get("tools_demo.big_pic_closed")); }));

    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"BigPicBtn",
         [] {
             if (auto* t = QXTools::Instance()) t->ShowBigPic();
         }},
        {"TriangleBtn",
         [] {
             if (auto* t = QXTools::Instance()) t->ShowAdTriangle();
         }},
        {"HideTriangleBtn",
         [] {
             if (auto* t = QXTools::Instance()) t->HideAdTriangle();
         }},
        {"CircleBtn",
         [] {
             if (auto* t = QXTools::Instance()) t->ShowAdCircle();
         }},
        {"HideCircleBtn",
         [] {
             if (auto* t = QXTools::Instance()) t->HideAdCircle();
         }},
        {"ReviewPortBtn",
         [] {
             if (auto* t = QXTools::Instance()) t->ReviewPort();
         }},
        {"RateBtn",
         [] {
             if (auto* t = QXTools::Instance())
                 t->RateWithTip(
                     engine::TextTable::Get("tools_demo.rate_title"), engine::TextTable::Get("tools_demo.rate_text"),
                     engine::TextTable::Get("tools_demo.rate_yes"), engine::TextTable::Get("tools_demo.rate_no"),
                     engine::TextTable::Get("tools_demo.rate_done"));
         }},
        {"ReviewStatusBtn",
         [this] {
             if (auto* t = QXTools::Instance())
                 t->CheckSecondReviewStatus(GameEvent<bool>::Bind(this, [this](bool underReview) {
                     Show(engine::TextTable::Get(underReview ? "tools_demo.under_review"
                                                             : "tools_demo.not_under_review"));
                 }));
         }},
    };
    for (const auto& [path, action] : buttons)
        if (engine::Node* found = node()->Find(path))
            if (auto* button = found->GetComponent<engine::Button>()) button->AddListener(this, action);
}

void QXSDKExample::OnDestroy() {
    if (QXTools::Instance())
        for (auto& detach : detach_) detach();
    detach_.clear();
}
