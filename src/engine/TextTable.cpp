#include "engine/TextTable.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {
struct Table {
    std::string wanted = TextTable::kDefaultLanguage;
    std::string language;
    std::map<std::string, std::string, std::less<>> texts;
    std::set<std::string, std::less<>> reportedMissing;
    bool loaded = false;
};

Table& Current() {
    static Table table;
    return table;
}

// The texts of one table, or nothing when the file is missing or is not an object of texts.
std::optional<std::map<std::string, std::string, std::less<>>> ReadTable(const std::string& language) {
    const std::string path = "Texts/" + language + ".json";
    auto content = Resources::ReadText(path);
    if (!content) {
        Log::Warning("text table " + path + " not found");
        return std::nullopt;
    }
    auto parsed = nlohmann::json::parse(*content, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Warning("text table " + path + " is not a JSON object of texts");
        return std::nullopt;
    }
    std::map<std::string, std::string, std::less<>> texts;
    for (auto& [key, value] : parsed.items()) {
        if (value.is_string())
            texts[key] = value.get<std::string>();
        else
            Log::Warning(std::string("text table ")
                             .append(path)
                             .append(": \"")
                             .append(key)
                             .append("\" is not a text; left out"));
    }
    return texts;
}

Table& Loaded() {
    Table& table = Current();
    if (table.loaded) return table;
    table.loaded = true;
    table.reportedMissing.clear();
    if (auto texts = ReadTable(table.wanted)) {
        table.language = table.wanted;
        table.texts = std::move(*texts);
        return table;
    }
    table.texts.clear();
    table.language = TextTable::kDefaultLanguage;
    if (table.wanted == TextTable::kDefaultLanguage) {
        Log::Error("no default text table; every text shows its key");
        return table;
    }
    Log::Warning("language " + table.wanted + " falls back to the default texts (" + table.language + ")");
    if (auto texts = ReadTable(table.language))
        table.texts = std::move(*texts);
    else
        Log::Error("no default text table either; every text shows its key");
    return table;
}
}  // namespace

void TextTable::Load(const std::string& language) {
    Current().wanted = language.empty() ? kDefaultLanguage : language;
    Forget();
    Loaded();
}

const std::string& TextTable::Language() { return Loaded().language; }

std::string TextTable::Get(std::string_view key) {
    Table& table = Loaded();
    if (auto it = table.texts.find(key); it != table.texts.end()) return it->second;
    if (table.reportedMissing.insert(std::string(key)).second)
        Log::Warning("text \"" + std::string(key) + "\" is not in the " + table.language + " table; showing the key");
    return std::string(key);
}

// One pass over the text, so a value is written as it is even when it holds braces itself.
std::string TextTable::Format(std::string_view key, const Values& values) {
    const std::string text = Get(key);
    std::string filled;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        const size_t close = open == std::string::npos ? std::string::npos : text.find('}', open);
        if (close == std::string::npos) break;
        const std::string_view name(text.data() + open + 1, close - open - 1);
        auto value = std::find_if(values.begin(), values.end(), [&](auto& entry) { return entry.first == name; });
        filled.append(text, at, open - at);
        if (value != values.end())
            filled += value->second;
        else
            filled.append(text, open, close + 1 - open);  // an unknown placeholder stays
        at = close + 1;
    }
    filled.append(text, std::min(at, text.size()));
    return filled;
}

void TextTable::Forget() { Current().loaded = false; }

}  // namespace engine
