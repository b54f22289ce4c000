#include "platform/DesktopAdService.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/ParseNumber.h"
#include "engine/Resources.h"
#include "engine/TextTable.h"
#include "persist/BuildSettings.h"
#include "platform/HostDialog.h"
#include "platform/HostMessages.h"

namespace {
const char* const kGameObject = "SDKTool";

std::vector<int> TypesOf(const std::string& list) {
    std::vector<int> types;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t comma = std::min(list.find(',', start), list.size());
        const std::string item = list.substr(start, comma - start);
        const bool digits = item.find_first_not_of("0123456789") == std::string::npos && item.size() < 6;
        if (const std::optional<int> type = digits ? engine::ParseNumber<int>(item) : std::nullopt)
            types.push_back(*type);
        start = comma + 1;
    }
    return types;
}

std::string Argument(const std::vector<std::string>& arguments, size_t index) {
    return index < arguments.size() ? arguments[index] : std::string();
}
}  // namespace

void DesktopAdService::Awake() {
    RegisterMethod("DeliverNext", [this] { DeliverNext(); });
    if (const nlohmann::json* file = engine::Resources::LoadPrefab("Platform/AdZones");
        file && file->contains("android"))
        zones_ = QXAGGlobalConfig::Decode((*file)["android"]);
    else
        engine::Log::Warning("desktop ad service: Platform/AdZones has no zones; it serves none");
}

// The service answers after a moment, one call at a time, in the order it was asked.
void DesktopAdService::Answer(const std::string& method, const std::string& argument) {
    answers_.emplace_back(method, argument);
    if (!IsInvoking("DeliverNext")) Invoke("DeliverNext", kAnswerDelaySeconds);
}

void DesktopAdService::DeliverNext() {
    if (answers_.empty()) return;
    auto [method, argument] = answers_.front();
    answers_.pop_front();
    SendToGameObject(kGameObject, method, argument);
    if (!answers_.empty()) Invoke("DeliverNext", kAnswerDelaySeconds);
}

std::string DesktopAdService::ZoneJson(const std::string& zoneName) const {
    for (const QXAGAdZoneConfig& zone : zones_.zoneConfigs)
        if (zone.zoneName == zoneName && !zone.plaformConfigs.empty()) {
            nlohmann::json entry = nlohmann::json::object();
            zone.plaformConfigs.front().Encode(entry);
            return entry.dump();
        }
    nlohmann::json unknown = {{"pn", zoneName}};
    return unknown.dump();
}

bool DesktopAdService::Call(const std::string& method, const std::vector<std::string>& arguments) {
    const std::string first = Argument(arguments, 0);
    if (method == "Init") {
        // The keys are checked by nobody on the desktop; the service answers with its parameters.
        Answer("GetParamBack", BuildSettings::Get("desktopAdParams", "{}"));
        return true;
    }
    if (method == "RefreshRemoteConfigs") {
        const std::vector<int> types = TypesOf(first);
        Answer("OnRefreshRemoteConfigSucccess");
        for (const QXAGAdZoneConfig& zone : zones_.zoneConfigs)
            for (int type : types)
                if (static_cast<int>(zone.zoneType) == type) {
                    Answer("OnAdRequest", ZoneJson(zone.zoneName));
                    Answer("OnAdReceived", ZoneJson(zone.zoneName));
                }
        return true;
    }
    if (method == "ShowBanner") {
        Answer("OnAdDisplay", ZoneJson(first));
        return true;
    }
    if (method == "HideBanner") {
        Answer("OnAdComplete", ZoneJson(first));
        return true;
    }
    if (method == "ShowInterstitial" || method == "ShowVideo") {
        Answer("OnAdDisplay", ZoneJson(first));
        ShowAdPage(first, method == "ShowVideo");
        return true;
    }
    if (method == "RateWithTip") {
        ShowRateDialog(first, {Argument(arguments, 1), Argument(arguments, 2), Argument(arguments, 3),
                               Argument(arguments, 4), Argument(arguments, 5)});
        return true;
    }
    if (method == "RateWithUrl") {
        Answer("RateBlock");
        return true;
    }
    if (method == "ShowBigPic") {
        Answer("BigPicOpen");
        engine::Ref<DesktopAdService> self(this);
        ShowHostDialog("HostBigPic",
                       {engine::TextTable::Get("host_ad.big_pic_title"),
                        engine::TextTable::Get("host_ad.big_pic_text"),
                        engine::TextTable::Get("host_ad.close"),
                        {}},
                       [self] {
                           if (self) self->Answer("BigPicClose");
                       },
                       {});
        return true;
    }
    if (method == "ShowAdTriangle" || method == "HideAdTriangle" || method == "ShowAdCircle" ||
        method == "HideAdCircle" || method == "OnResume") {
        engine::Log::Info("desktop ad service: " + method + " (the floating ads are not drawn on the desktop)");
        return true;
    }
    if (method == "CheckSecondReviewStatus") {
        Answer("OnSecondReviewCallback", BuildSettings::Get("desktopUnderReview", "0") == "1" ? "True" : "False");
        return true;
    }
    return false;
}

std::optional<std::string> DesktopAdService::CallText(const std::string& method,
                                                      const std::vector<std::string>& arguments) {
    if (method == "GetParamOf") return BuildSettings::Get("desktopAdParam." + Argument(arguments, 0));
    if (method == "IsCanRate") return std::string("True");
    return std::nullopt;
}

// An interstitial closes or is followed up; a video plays to its end or is skipped.
void DesktopAdService::ShowAdPage(const std::string& zoneName, bool skippable) {
    engine::Ref<DesktopAdService> self(this);
    const std::string zone = ZoneJson(zoneName);
    const HostDialogTexts texts{engine::TextTable::Format("host_ad.title", {{"zone", zoneName}}),
                                engine::TextTable::Get(skippable ? "host_ad.video_text" : "host_ad.interstitial_text"),
                                engine::TextTable::Get(skippable ? "host_ad.watched" : "host_ad.learn_more"),
                                engine::TextTable::Get(skippable ? "host_ad.skip" : "host_ad.close")};
    ShowHostDialog(
        "HostAd", texts,
        [self, zone, skippable] {
            if (!self) return;
            if (!skippable) self->Answer("OnAdClicked", zone);
            self->Answer("OnAdComplete", zone);
        },
        [self, zone, skippable] {
            if (self) self->Answer(skippable ? "OnAdSkipped" : "OnAdComplete", zone);
        });
}

// texts: title, message, yes, no, the thanks shown after rating.
void DesktopAdService::ShowRateDialog(const std::string& object, const std::vector<std::string>& texts) {
    if (object != kGameObject) engine::Log::Warning("desktop ad service: answers go to " + std::string(kGameObject));
    engine::Ref<DesktopAdService> self(this);
    const std::string& thanks = texts[4];
    ShowHostDialog(
        "HostRate", {texts[0], texts[1], texts[2], texts[3]},
        [self, thanks] {
            if (!self) return;
            self->Answer("RateTipOkBlock");
            self->Answer("RateBlock");
            ShowHostDialog(
                "HostRateThanks",
                {engine::TextTable::Get("host_ad.store_title"), thanks, engine::TextTable::Get("host_ad.close"), {}},
                {}, {});
        },
        [self] {
            if (self) self->Answer("RateTipCancelBlock");
        });
}
