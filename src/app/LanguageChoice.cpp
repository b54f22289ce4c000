#include "app/LanguageChoice.h"

#include <cstdlib>

namespace {
constexpr const char* kChinese = "zh-Hans";
constexpr const char* kEnglish = "en";
}  // namespace

std::string ChooseLanguage(const std::string& setting, const std::string& locale) {
    if (!setting.empty() && setting != "auto") return setting;
    // "en", "en_GB.UTF-8", "en_US@euro": the language is what comes before '_', '.' or '@'.
    const std::string language = locale.substr(0, locale.find_first_of("_.@"));
    return language == "en" ? kEnglish : kChinese;
}

std::string SystemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}
