#include "platform/QXAGConfig.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace {
std::string TextOf(const nlohmann::json& data, const char* key) {
    auto found = data.find(key);
    if (found == data.end()) return {};
    if (found->is_string()) return found->get<std::string>();
    engine::Log::Warning(std::string("ad configuration: \"") + key + "\" is no text; read as empty");
    return {};
}

int32_t NumberOf(const nlohmann::json& data, const char* key) {
    auto found = data.find(key);
    if (found == data.end()) return 0;
    constexpr auto kMin = std::numeric_limits<int32_t>::min();
    constexpr auto kMax = std::numeric_limits<int32_t>::max();
    if (found->is_number_unsigned()) {
        if (const auto value = found->get<uint64_t>(); value <= static_cast<uint64_t>(kMax))
            return static_cast<int32_t>(value);
    } else if (found->is_number_integer()) {
        if (const auto value = found->get<int64_t>(); value >= kMin && value <= kMax)
            return static_cast<int32_t>(value);
    }
    engine::Log::Warning(std::string("ad configuration: \"") + key + "\" is no whole 32-bit number; read as 0");
    return 0;
}
}  // namespace

const char* ZoneTypeName(QXAGAdZoneType type) {
    switch (type) {
        case QXAGAdZoneType::Banner:
            return "Banner";
        case QXAGAdZoneType::Interstitial:
            return "Interstitial";
        case QXAGAdZoneType::Video:
            return "Video";
    }
    return "Unknown";
}

void QXAGAdPlatformConfig::Encode(nlohmann::json& jsonData) const {
    jsonData["pn"] = zoneName;
    jsonData["pi"] = static_cast<int32_t>(platfromId);
    jsonData["pk"] = appId;
    jsonData["ppk"] = zoneId;
    jsonData["pe"] = percentage;
    jsonData["or"] = priority;
    jsonData["pti"] = static_cast<int32_t>(zoneType);
    jsonData["pd"] = zonePosId;
}

void QXAGAdPlatformConfig::Decode(const nlohmann::json& jsonData) {
    *this = {};
    if (!jsonData.is_object()) {
        engine::Log::Warning("ad configuration: a zone entry is no object; read as empty");
        return;
    }
    zoneName = TextOf(jsonData, "pn");
    platfromId = static_cast<QXAGAdPlatformType>(NumberOf(jsonData, "pi"));
    appId = TextOf(jsonData, "pk");
    zoneId = TextOf(jsonData, "ppk");
    percentage = NumberOf(jsonData, "pe");
    priority = NumberOf(jsonData, "or");
    zoneType = static_cast<QXAGAdZoneType>(NumberOf(jsonData, "pti"));
    zonePosId = NumberOf(jsonData, "pd");
}

void QXAGGlobalConfig::Encode(nlohmann::json& jsonData) const {
    jsonData["cf"] = {{"vn", configVersion}, {"uu", useAnalytics}, {"du", domainUrl}};
    nlohmann::json entries = nlohmann::json::array();
    for (const QXAGAdZoneConfig& zone : zoneConfigs)
        for (QXAGAdPlatformConfig entry : zone.plaformConfigs) {
            entry.zoneName = zone.zoneName;
            entry.zoneType = zone.zoneType;
            nlohmann::json written = nlohmann::json::object();
            entry.Encode(written);
            entries.push_back(std::move(written));
        }
    jsonData["pf"] = std::move(entries);
}

QXAGGlobalConfig QXAGGlobalConfig::Decode(const nlohmann::json& jsonData) {
    QXAGGlobalConfig config;
    if (!jsonData.is_object()) {
        engine::Log::Warning("ad configuration: the configuration is no object; read as empty");
        return config;
    }
    if (auto cf = jsonData.find("cf"); cf != jsonData.end()) {
        if (cf->is_object()) {
            config.configVersion = NumberOf(*cf, "vn");
            config.useAnalytics = NumberOf(*cf, "uu");
            config.domainUrl = TextOf(*cf, "du");
        } else {
            engine::Log::Warning("ad configuration: \"cf\" is no object; read as empty");
        }
    }
    auto pf = jsonData.find("pf");
    if (pf == jsonData.end()) return config;
    if (!pf->is_array()) {
        engine::Log::Warning("ad configuration: \"pf\" is no list; no zones read");
        return config;
    }
    for (const nlohmann::json& written : *pf) {
        if (!written.is_object()) {
            engine::Log::Warning("ad configuration: an entry of \"pf\" is no object; skipped");
            continue;
        }
        QXAGAdPlatformConfig entry;
        entry.Decode(written);
        QXAGAdZoneConfig* zone = nullptr;
        for (QXAGAdZoneConfig& known : config.zoneConfigs)
            if (known.zoneName == entry.zoneName && known.zoneType == entry.zoneType) zone = &known;
        if (!zone) {
            config.zoneConfigs.push_back({entry.zoneName, entry.zoneType, {}});
            zone = &config.zoneConfigs.back();
        }
        zone->plaformConfigs.push_back(std::move(entry));
    }
    return config;
}
