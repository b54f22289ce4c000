#include "persist/StoredValues.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/ParseNumber.h"
#include "persist/PreferenceStore.h"

namespace StoredValues {

std::string EncodeIntList(const std::vector<int>& list) {
    // A round writes its board lists after every move: each number straight into the text.
    std::string text;
    text.reserve(list.size() * 3);
    char digits[16];
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) text += ',';
        const auto written = std::to_chars(digits, digits + sizeof digits, list[i]);
        text.append(digits, written.ptr);
    }
    return text;
}

std::optional<std::vector<int>> DecodeIntList(const std::string& text) {
    std::vector<int> list;
    if (text.empty()) return list;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::optional<int> value = engine::ParseNumber<int>(piece, {.leadingPlus = true});
        if (!value) return std::nullopt;
        list.push_back(*value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return list;
}

std::string EncodeJsonIntArray(const std::vector<int>& list) { return nlohmann::json(list).dump(); }

std::optional<std::vector<int>> DecodeJsonIntArray(const std::string& text) {
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return std::nullopt;
    std::vector<int> list;
    for (auto& item : parsed) {
        if (!item.is_number_integer()) return std::nullopt;
        // A number above the signed range would wrap around in get<long long> (to -1, say).
        if (item.is_number_unsigned() && item.get<unsigned long long>() > INT_MAX) return std::nullopt;
        const auto value = item.get<long long>();
        if (value < INT_MIN || value > INT_MAX) return std::nullopt;
        list.push_back(static_cast<int>(value));
    }
    return list;
}

std::vector<int> ReadIntList(const std::string& key) {
    const std::string text = PreferenceStore::GetString(key, "");
    if (auto list = DecodeIntList(text)) return *list;
    engine::Log::Warning("stored list " + key + " is not a list of numbers (\"" + text + "\"); reading it as empty");
    return {};
}

std::vector<int> ReadJsonIntArray(const std::string& key, const std::vector<int>& defaultValue) {
    if (!PreferenceStore::HasKey(key)) return defaultValue;
    const std::string text = PreferenceStore::GetString(key, "");
    if (auto list = DecodeJsonIntArray(text)) return *list;
    engine::Log::Warning("stored array " + key + " is not a JSON array of integers; reading the default");
    return defaultValue;
}

int32_t ReadIntWithin(const std::string& key, int32_t defaultValue, int32_t least, int32_t most) {
    const int64_t stored = PreferenceStore::GetInt64(key, defaultValue);
    const int64_t within = std::clamp<int64_t>(stored, least, most);
    if (within != stored) {
        engine::Log::Warning("stored " + key + " is " + std::to_string(stored) + ", outside " + std::to_string(least) +
                             ".." + std::to_string(most) + "; reading " + std::to_string(within));
        // Kept as read, so the next read agrees without another warning and the next save
        // writes it.
        PreferenceStore::SetInt64(key, within);
    }
    return static_cast<int32_t>(within);
}

}  // namespace StoredValues
