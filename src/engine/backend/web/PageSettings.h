#pragma once
#include <map>
#include <string>

namespace engine::web {

// The settings the hosting page gives the game, as the desktop's --set does: the page sets
// `window.lineupSettings = {serverUrl: "https://…"}` before the game's script loads. Only
// string and number values are taken; anything else is logged and left out. A link cannot
// change them: the page's own script sets them, not its address.
std::map<std::string, std::string> PageSettings();

}  // namespace engine::web
