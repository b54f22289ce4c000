#pragma once
// Turns a fuzzer's bytes into stored values: one field a line, each written to the store as
// the kind of row its first character names, so that one input can put a number where a
// list belongs, text where a number belongs, or a number too large for any count.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PreferenceStore.h"

namespace fuzz {

// The lines of the input; the last one need not end in a newline.
inline std::vector<std::string> Lines(const uint8_t* data, size_t size) {
    std::vector<std::string> lines;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        lines.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return lines;
}

// "#N": an integer row (one whose text is no integer holds that text, as a file edited by
// hand would); "%X": a real-number row; "!": no row at all; anything else: a text row.
inline void Store(const std::string& key, const std::string& field) {
    using engine::PreferenceStore;
    if (field.empty() || (field[0] != '#' && field[0] != '%' && field[0] != '!')) {
        PreferenceStore::SetString(key, field);
        return;
    }
    const std::string value = field.substr(1);
    if (field[0] == '!') {
        PreferenceStore::DeleteKey(key);
    } else if (field[0] == '#') {
        int64_t number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (!value.empty() && error == std::errc() && end == value.data() + value.size())
            PreferenceStore::SetInt64(key, number);
        else
            PreferenceStore::SetString(key, value);
    } else {
        PreferenceStore::SetFloat(key, std::strtof(value.c_str(), nullptr));
    }
}

// The field at index, or "!" (no row) past the last line.
inline const std::string& Field(const std::vector<std::string>& lines, size_t index) {
    static const std::string absent = "!";
    return index < lines.size() ? lines[index] : absent;
}

}  // namespace fuzz
