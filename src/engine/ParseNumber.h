#pragma once
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

// What ParseNumber takes beyond a plain decimal number.
struct NumberRules {
    bool leadingPlus = false;   // "+5" reads as 5 ("+-5" never reads)
    bool clampToRange = false;  // a whole number beyond the type's range reads as its nearest limit
};

// Reads the whole of a text from outside the game (the store, the host, a server, the command
// line, a script, a layout's names) as a decimal number of type T: "42" and "-7", and also
// "2.5" or "1e3" for a floating type, which must then be finite. No spaces, nothing after the
// number. Anything else, and a number beyond T's range unless rules.clampToRange, reads as
// nothing: the caller says in the log what it got and takes its default.
template <class T>
std::optional<T> ParseNumber(std::string_view text, NumberRules rules = {}) {
    const char* first = text.data();
    const char* const last = first + text.size();
    if (rules.leadingPlus && first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-') return std::nullopt;
    }
    if (first == last) return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(first, last, value);
    if (end != last) return std::nullopt;
    if constexpr (std::is_integral_v<T>) {
        if (error == std::errc::result_out_of_range && rules.clampToRange)
            return *first == '-' ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    }
    if (error != std::errc()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

}  // namespace engine
