#pragma once
#include <functional>
#include <string>

// The prop buttons sit on the in-game display; what a tap on one does belongs to the prop
// manager. It puts its handler here when it arrives; until then a tap changes nothing.
struct PropBarLink {
    // Receives the button's node name: "BallProp", "MoveProp", "RepealProp", "FrostProp",
    // "ChangeProp" or "PalletProp".
    static inline std::function<void(const std::string& button)> onTap;
};
