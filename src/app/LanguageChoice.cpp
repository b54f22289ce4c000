#include "app/LanguageChoice.h"

#include <cstdlib>

#include "engine/Languages.h"
#include "persist/BuildSettings.h"
#include "persist/LanguagePreference.h"

std::string SystemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

std::string StartingLanguage() {
    return engine::ChooseLanguage(BuildSettings::Get("language"), LanguagePreference::Choice(), engine::SystemLocales(),
                                  engine::LanguageCodes());
}
