#pragma once
#include <string>

#include "engine/PreferenceStorage.h"

namespace engine::preference_json {

// The store's values as one JSON text, for a storage that keeps a single string (a page's
// local storage): {"version": 1, "values": {"Gold": ["i", 120], "Name": ["s", "x"]}}.
// Integers keep all 64 bits; floats are written as doubles and read back as floats.
std::string Encode(const PreferenceValues& values);

// Reads a text Encode wrote. False, with why set and values left empty, for a text that is
// no store of ours; a single entry of a kind it does not know is skipped with a warning.
bool Decode(const std::string& text, PreferenceValues& values, std::string& why);

}  // namespace engine::preference_json
