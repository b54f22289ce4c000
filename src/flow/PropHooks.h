#pragma once
#include <string>
#include <vector>

#include "flow/GameEvent.h"

class Ball;

// The round's calls on the prop bar. While no prop bar exists (no in-game display yet, or a
// board driven without one) these do nothing and every prop reads as unarmed, so the round
// plays as with all props unused.
namespace PropHooks {

struct Armed {
    bool ballProp = false;      // hammer
    bool moveBallProp = false;  // move anywhere
    bool changeProp = false;    // swap
    bool palletProp = false;    // palette
    bool any() const { return ballProp || moveBallProp || changeProp || palletProp; }
};

bool Exists();
Armed ArmedProps();
void SetPauseNode(bool accept);
void InitProp();
void InitPropTween();
void SetText(GameEvent<std::string> show, GameEvent<> hide);
void SetTempPropCount(const std::vector<int>& counts);
std::vector<int> GetTempPropCount();
void UseTemporary(int index);
// Opens the palette's colour chooser for a ball on the board.
void TriggerPaletteProp(Ball* ball);

}  // namespace PropHooks
