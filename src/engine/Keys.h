#pragma once
#include <optional>
#include <string_view>

namespace engine {

// The keys the game listens to on a keyboard. Escape is also the phone's back key: unless
// the scene's key handler takes it, it goes back.
enum class Key {
    Up,
    Down,
    Left,
    Right,
    Enter,
    Space,
    Tab,
    BackTab,
    Escape,
    P,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6
};

// "Up", "Enter", "Tab", "Escape", "P", "1"… as scripts name them; nothing for another name.
std::optional<Key> KeyFromName(std::string_view name);
// "Up, Down, …" for messages.
const char* KeyNames();

}  // namespace engine
