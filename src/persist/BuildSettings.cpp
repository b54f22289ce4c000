#include "persist/BuildSettings.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/ParseNumber.h"
#include "engine/Resources.h"

std::map<std::string, std::string>& BuildSettings::Values() {
    static std::map<std::string, std::string> values;
    return values;
}

void BuildSettings::Load() {
    auto text = engine::Resources::ReadText("settings.json");
    if (!text) {
        engine::Log::Error("settings.json not found; the build's settings are empty");
        return;
    }
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Error("settings.json is not a JSON object; the build's settings are empty");
        return;
    }
    for (auto& [key, value] : parsed.items()) {
        if (Values().count(key)) continue;  // the command line wins
        Values()[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
}

void BuildSettings::Override(const std::string& key, const std::string& value) { Values()[key] = value; }

std::string BuildSettings::Get(const std::string& key, const std::string& fallback) {
    auto it = Values().find(key);
    return it == Values().end() ? fallback : it->second;
}

int BuildSettings::GetInt(const std::string& key, int fallback) {
    return engine::ParseNumber<int>(Get(key)).value_or(fallback);
}

void BuildSettings::Clear() { Values().clear(); }
