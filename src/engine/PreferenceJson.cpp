#include "engine/PreferenceJson.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine::preference_json {
namespace {
constexpr int kVersion = 1;

std::optional<PreferenceValue> ReadEntry(const nlohmann::json& entry) {
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) return std::nullopt;
    const std::string kind = entry[0].get<std::string>();
    const nlohmann::json& value = entry[1];
    if (kind == "i" && value.is_number_integer()) return PreferenceValue{value.get<int64_t>()};
    if (kind == "f" && value.is_number()) return PreferenceValue{static_cast<float>(value.get<double>())};
    if (kind == "s" && value.is_string()) return PreferenceValue{value.get<std::string>()};
    return std::nullopt;
}
}  // namespace

std::string Encode(const PreferenceValues& values) {
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<int64_t>(&value))
            entries[key] = {"i", *i};
        else if (const auto* f = std::get_if<float>(&value))
            entries[key] = {"f", static_cast<double>(*f)};
        else
            entries[key] = {"s", std::get<std::string>(value)};
    }
    // Texts the player typed may hold broken UTF-8; they are kept, not refused.
    return nlohmann::json{{"version", kVersion}, {"values", entries}}.dump(-1, ' ', false,
                                                                           nlohmann::json::error_handler_t::replace);
}

bool Decode(const std::string& text, PreferenceValues& values, std::string& why) {
    values.clear();
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return why = "not a JSON object", false;
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer() || version->get<int>() != kVersion)
        return why = "not a store of version " + std::to_string(kVersion), false;
    const auto entries = document.find("values");
    if (entries == document.end() || !entries->is_object()) return why = "no values", false;
    for (const auto& [key, entry] : entries->items()) {
        if (auto value = ReadEntry(entry))
            values[key] = std::move(*value);
        else
            Log::Warning("preference store: the stored " + key + " is of no kind it knows; skipped");
    }
    return true;
}

}  // namespace engine::preference_json
