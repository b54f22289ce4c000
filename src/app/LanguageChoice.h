#pragma once
#include <string>

// The table of player texts to play in. The setting `language` names one ("zh-Hans", "en")
// or is "auto" (or empty): then the system's locale chooses, English for an English locale
// and Chinese for any other, or for none.
std::string ChooseLanguage(const std::string& setting, const std::string& locale);

// The locale the player's messages are in: LC_ALL, else LC_MESSAGES, else LANG (the first
// that is set and not empty), as the C library reads them; empty when none is.
std::string SystemLocale();
