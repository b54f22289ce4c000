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
// How a language writes 12345.6: its thousands separator (empty: none) and decimal mark.
struct NumberForm {
    std::string group;
    std::string decimal = ".";
};

struct Table {
    std::string wanted = TextTable::kDefaultLanguage;
    std::string language;
    std::map<std::string, std::string, std::less<>> texts;
    std::set<std::string, std::less<>> reportedMissing;
    NumberForm numbers;
    bool loaded = false;
};

constexpr const char* kNumberFormKey = "number.form";

// "12,345.6" → "," and "."; nothing when the sample is not 12345.6 written with marks.
std::optional<NumberForm> ReadNumberForm(std::string_view sample) {
    if (sample.substr(0, 2) != "12") return std::nullopt;
    const size_t thousands = sample.find("345", 2);
    if (thousands == std::string_view::npos) return std::nullopt;
    const size_t tenths = sample.find('6', thousands + 3);
    if (tenths == std::string_view::npos || tenths + 1 != sample.size() || tenths == thousands + 3) return std::nullopt;
    NumberForm form{std::string(sample.substr(2, thousands - 2)),
                    std::string(sample.substr(thousands + 3, tenths - thousands - 3))};
    const auto hasDigit = [](const std::string& mark) {
        return std::any_of(mark.begin(), mark.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (hasDigit(form.group) || hasDigit(form.decimal)) return std::nullopt;
    return form;
}

NumberForm NumberFormOf(const Table& table, const std::string& path) {
    auto it = table.texts.find(kNumberFormKey);
    if (it == table.texts.end()) {
        Log::Warning("text table " + path + " has no " + kNumberFormKey + "; its numbers are written as 12345.6");
        return {};
    }
    if (auto form = ReadNumberForm(it->second)) return *form;
    Log::Warning("text table " + path + ": " + kNumberFormKey + " \"" + it->second +
                 "\" is not 12345.6 written with its marks; numbers are written as 12345.6");
    return {};
}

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
    table.numbers = {};
    if (auto texts = ReadTable(table.wanted)) {
        table.language = table.wanted;
        table.texts = std::move(*texts);
        table.numbers = NumberFormOf(table, "Texts/" + table.language + ".json");
        return table;
    }
    table.texts.clear();
    table.language = TextTable::kDefaultLanguage;
    if (table.wanted == TextTable::kDefaultLanguage) {
        Log::Error("no default text table; every text shows its key");
        return table;
    }
    Log::Warning("language " + table.wanted + " falls back to the default texts (" + table.language + ")");
    if (auto texts = ReadTable(table.language)) {
        table.texts = std::move(*texts);
        table.numbers = NumberFormOf(table, "Texts/" + table.language + ".json");
    } else {
        Log::Error("no default text table either; every text shows its key");
    }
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

std::string TextTable::Number(long long value) {
    const NumberForm& form = Loaded().numbers;
    const auto magnitude = static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(value < 0 ? 0ULL - magnitude : magnitude);
    std::string written = value < 0 ? "-" : "";
    const bool grouped = !form.group.empty() && digits.size() >= 5;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (grouped && i > 0 && (digits.size() - i) % 3 == 0) written += form.group;
        written += digits[i];
    }
    return written;
}

std::string TextTable::Decimal(const std::string& digits) {
    const NumberForm& form = Loaded().numbers;
    std::string written;
    for (char c : digits) {
        if (c == '.')
            written += form.decimal;
        else
            written += c;
    }
    return written;
}

void TextTable::Forget() { Current().loaded = false; }

}  // namespace engine
