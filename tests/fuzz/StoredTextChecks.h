#pragma once
// What the decoders of stored text promise on any text: they agree with each other and
// with their encoders.
#include <algorithm>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzCheck.h"
#include "persist/SavedRound.h"
#include "persist/StoredValues.h"

namespace fuzz {

inline void CheckDecoders(const std::string& text) {
    const auto strict = StoredValues::DecodeIntList(text);
    const auto lenient = SavedRound::DecodeLenient(text);
    if (text.empty())
        FUZZ_CHECK(lenient.empty());
    else
        FUZZ_CHECK(lenient.size() == static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1);
    if (strict) {
        FUZZ_CHECK(StoredValues::DecodeIntList(StoredValues::EncodeIntList(*strict)) == strict);
        FUZZ_CHECK(lenient.size() == strict->size());
        for (size_t i = 0; i < lenient.size(); ++i) FUZZ_CHECK(lenient[i] == (*strict)[i]);
    }
    if (const auto array = StoredValues::DecodeJsonIntArray(text)) {
        // An accepted array holds exactly the numbers the text holds.
        FUZZ_CHECK(StoredValues::EncodeJsonIntArray(*array) == nlohmann::json::parse(text).dump());
        FUZZ_CHECK(StoredValues::DecodeJsonIntArray(StoredValues::EncodeJsonIntArray(*array)) == array);
    }
}

}  // namespace fuzz
