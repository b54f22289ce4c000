#pragma once
#include <string>
#include <vector>

#include "flow/GameEvent.h"

// The round's calls on the prop bar. While the game has no prop bar these do nothing and
// every prop reads as unarmed, so the round plays as with all props unused.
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

}  // namespace PropHooks
