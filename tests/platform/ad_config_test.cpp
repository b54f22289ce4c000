// The ad service's zone configuration as JSON: what is written, what is read back, and what a
// malformed configuration reads as.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/QXAGConfig.h"

namespace {
QXAGAdPlatformConfig Network(QXAGAdPlatformType id, const std::string& appId, const std::string& zoneId, int percentage,
                             int priority, int pos) {
    QXAGAdPlatformConfig config;
    config.platfromId = id;
    config.appId = appId;
    config.zoneId = zoneId;
    config.percentage = percentage;
    config.priority = priority;
    config.zonePosId = pos;
    return config;
}

// Two zones of two networks each; the entries do not carry their zone yet.
QXAGGlobalConfig TwoZones() {
    QXAGGlobalConfig config;
    config.configVersion = 7;
    config.useAnalytics = 1;
    config.domainUrl = "https://ads.example";
    config.zoneConfigs.push_back({"banner",
                                  QXAGAdZoneType::Banner,
                                  {Network(QXAGAdPlatformType::Oppo, "a1", "z1", 70, 1, 0),
                                   Network(QXAGAdPlatformType::Tencent, "a2", "z2", 30, 2, 0)}});
    config.zoneConfigs.push_back({"video",
                                  QXAGAdZoneType::Video,
                                  {Network(QXAGAdPlatformType::Applovin, "a3", "z3", 50, 1, 2),
                                   Network(QXAGAdPlatformType::AdviewApi, "a4", "z4", 50, 2, 2)}});
    return config;
}
}  // namespace

TEST(AdConfig, TwoZonesOfTwoNetworksEncodeToFourEntriesEachCarryingItsZone) {
    nlohmann::json written = nlohmann::json::object();
    TwoZones().Encode(written);
    EXPECT_EQ(written["cf"], (nlohmann::json{{"vn", 7}, {"uu", 1}, {"du", "https://ads.example"}}));
    ASSERT_EQ(written["pf"].size(), 4u);
    const nlohmann::json first = {{"pn", "banner"}, {"pi", 201}, {"pk", "a1"}, {"ppk", "z1"},
                                  {"pe", 70},       {"or", 1},   {"pti", 1},   {"pd", 0}};
    EXPECT_EQ(written["pf"][0], first);
    const char* zones[] = {"banner", "banner", "video", "video"};
    const int types[] = {1, 1, 3, 3};
    const int networks[] = {201, 4, 8, 101};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(written["pf"][i]["pn"], zones[i]) << i;
        EXPECT_EQ(written["pf"][i]["pti"], types[i]) << i;
        EXPECT_EQ(written["pf"][i]["pi"], networks[i]) << i;
        // The eight keys and nothing else.
        EXPECT_EQ(written["pf"][i].size(), 8u) << i;
    }
}

TEST(AdConfig, AnEncodedConfigurationReadsBackAsItWas) {
    QXAGGlobalConfig config = TwoZones();
    for (auto& zone : config.zoneConfigs)
        for (auto& entry : zone.plaformConfigs) {
            entry.zoneName = zone.zoneName;
            entry.zoneType = zone.zoneType;
        }
    nlohmann::json written = nlohmann::json::object();
    config.Encode(written);
    // Through text, as the service sends it.
    EXPECT_EQ(QXAGGlobalConfig::Decode(nlohmann::json::parse(written.dump())), config);
}

TEST(AdConfig, MalformedZoneEntriesReadAsEmptyTextsAndZeros) {
    struct Case {
        const char* name;
        const char* json;
        QXAGAdPlatformConfig expected;
    };
    QXAGAdPlatformConfig named;
    named.zoneName = "video";
    QXAGAdPlatformConfig network;
    network.platfromId = QXAGAdPlatformType::Google;
    const Case cases[] = {
        {"no pi reads network 0", R"({"pn":"video"})", named},
        {"no pn reads an empty zone", R"({"pi":2})", network},
        {"an empty object", "{}", {}},
        {"a list instead of an object", R"([{"pn":"video"}])", {}},
        {"a text where a number belongs", R"({"pn":"video","pi":"2"})", named},
        {"a number where a text belongs", R"({"pi":2,"pn":5})", network},
        {"a fraction", R"({"pn":"video","pe":0.5})", named},
        {"beyond 32 bits", R"({"pn":"video","pe":4294967297})", named},
        {"below 32 bits", R"({"pn":"video","or":-4294967297})", named},
        {"null everywhere",
         R"({"pn":null,"pi":null,"pk":null,"ppk":null,"pe":null,"or":null,"pti":null,"pd":null})",
         {}},
    };
    for (const Case& c : cases) {
        QXAGAdPlatformConfig decoded;
        decoded.appId = "left over";  // a decode starts afresh
        decoded.Decode(nlohmann::json::parse(c.json));
        EXPECT_EQ(decoded, c.expected) << c.name;
    }
}

TEST(AdConfig, MalformedConfigurationsReadAsWhatCanBeRead) {
    struct Case {
        const char* name;
        const char* json;
        int version;
        size_t zones;
        size_t entriesOfFirstZone;
    };
    const Case cases[] = {
        {"not an object", "[1,2]", 0, 0, 0},
        {"cf is no object", R"({"cf":3,"pf":[{"pn":"a","pti":1}]})", 0, 1, 1},
        {"pf is no list", R"({"cf":{"vn":2},"pf":{"pn":"a"}})", 2, 0, 0},
        {"an entry that is no object is skipped", R"({"pf":[5,{"pn":"a","pti":1}]})", 0, 1, 1},
        {"entries of one zone gather", R"({"pf":[{"pn":"a","pti":1},{"pn":"b","pti":3},{"pn":"a","pti":1}]})", 0, 2, 2},
        {"same name, other type: two zones", R"({"pf":[{"pn":"a","pti":1},{"pn":"a","pti":2}]})", 0, 2, 1},
    };
    for (const Case& c : cases) {
        const QXAGGlobalConfig decoded = QXAGGlobalConfig::Decode(nlohmann::json::parse(c.json));
        EXPECT_EQ(decoded.configVersion, c.version) << c.name;
        ASSERT_EQ(decoded.zoneConfigs.size(), c.zones) << c.name;
        if (c.zones > 0) {
            EXPECT_EQ(decoded.zoneConfigs[0].plaformConfigs.size(), c.entriesOfFirstZone) << c.name;
        }
    }
}
