#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// The advertising service's zone configuration, exchanged with it as JSON with short keys.

enum class QXAGAdZoneType : int32_t { Banner = 1, Interstitial = 2, Video = 3 };

// The ad networks, by the service's numbers.
enum class QXAGAdPlatformType : int32_t {
    Baidu = 1,
    Google = 2,
    InMobi = 3,
    Tencent = 4,
    Vungle = 5,
    Network6 = 6,
    Adview = 7,
    Applovin = 8,
    WMAD = 9,
    InmobiNative = 10,
    IFly = 11,
    AdviewApi = 101,
    Oppo = 201,
};

const char* ZoneTypeName(QXAGAdZoneType type);

// One ad network serving one zone.
struct QXAGAdPlatformConfig {
    std::string zoneName;
    QXAGAdZoneType zoneType{};
    QXAGAdPlatformType platfromId{};
    std::string appId;   // the network's application id
    std::string zoneId;  // the network's zone id
    int percentage = 0;  // share of requests
    int priority = 0;
    int zonePosId = 0;

    void Encode(nlohmann::json& jsonData) const;
    // Reads the eight keys of one entry: a text key that is absent or no text reads as the
    // empty text, a number key that is absent or no whole 32-bit number as 0 (logged).
    void Decode(const nlohmann::json& jsonData);
    bool operator==(const QXAGAdPlatformConfig&) const = default;
};

// One ad zone and the networks that serve it.
struct QXAGAdZoneConfig {
    std::string zoneName;
    QXAGAdZoneType zoneType{};
    std::vector<QXAGAdPlatformConfig> plaformConfigs;
    bool operator==(const QXAGAdZoneConfig&) const = default;
};

// A whole configuration: its version, the service's analytics switch, its address and zones.
struct QXAGGlobalConfig {
    int configVersion = 0;
    int useAnalytics = 0;
    std::string domainUrl;
    std::vector<QXAGAdZoneConfig> zoneConfigs;

    // "cf" {vn, uu, du} and "pf": every zone's entries in order, each carrying its zone's
    // name and type.
    void Encode(nlohmann::json& jsonData) const;
    // The reverse: the entries of "pf" are gathered into zones by name and type, in the order
    // each zone first appears. Anything that is not an object or an array where one belongs
    // reads as empty, and an entry that is no object is skipped, each with a log line.
    static QXAGGlobalConfig Decode(const nlohmann::json& jsonData);
    bool operator==(const QXAGGlobalConfig&) const = default;
};
