#include "engine/Math.h"

namespace engine {

Color Color::FromHex(const std::string& hex) {
    auto nibble = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    if (hex.empty() || hex[0] != '#') return White();
    std::string digits = hex.substr(1);
    if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    if (digits.size() == 6) digits += "ff";
    if (digits.size() != 8) return White();
    float channels[4];
    for (int i = 0; i < 4; ++i) {
        const int hi = nibble(digits[i * 2]), lo = nibble(digits[i * 2 + 1]);
        if (hi < 0 || lo < 0) return White();
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
