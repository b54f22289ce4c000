#include "engine/Keys.h"

#include <array>
#include <utility>

namespace engine {
namespace {
constexpr std::array<std::pair<std::string_view, Key>, 17> kNames = {{
    {"Up", Key::Up},
    {"Down", Key::Down},
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Enter", Key::Enter},
    {"Space", Key::Space},
    {"Tab", Key::Tab},
    {"ShiftTab", Key::BackTab},
    {"Escape", Key::Escape},
    {"P", Key::P},
    {"1", Key::Digit1},
    {"2", Key::Digit2},
    {"3", Key::Digit3},
    {"4", Key::Digit4},
    {"5", Key::Digit5},
    {"6", Key::Digit6},
    {"Return", Key::Enter},
}};
}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    for (const auto& [known, key] : kNames)
        if (known == name) return key;
    return std::nullopt;
}

const char* KeyNames() { return "Up, Down, Left, Right, Enter, Space, Tab, ShiftTab, Escape, P, 1 to 6"; }

}  // namespace engine
