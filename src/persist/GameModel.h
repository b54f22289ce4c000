#pragma once
#include <cstdint>
#include <string>

// The play modes. The name forms the per-mode preference keys; the value minus one the
// per-mode relive key.
enum class GameModel : int32_t {
    Arder9x9 = 0,
    Classic9x9 = 1,
    Classic7x7 = 2,
    Special = 3,
    Classic = 4,
    Checkpoint = 5
};

// Ball kinds; an ordinary ball is Normal.
enum class SpecialBallType : int32_t {
    Normal = -1,
    AddScore = 0,
    AddGold = 1,
    Lightning = 2,
    Colours = 3,
    Bomb = 4,
    Freeze = 5,
    Destroy = 6,
    Jump = 7,
    Frost = 8,
    Discolor = 9,
    Split = 10,
    Obstacle = 11,
    Armour = 12,
    Devil = 13,
    Cobweb = 14,
    Frost_1 = 15,
    Armour_1 = 16,
    Devil_1 = 17,
    Cobweb_1 = 18
};

// The mode's name as the keys spell it; a value outside the enumeration gives its number.
std::string GameModelName(GameModel model);
