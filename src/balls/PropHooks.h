#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/GameEvent.h"

class Ball;

// The round's calls on the prop bar. While no prop bar exists (no in-game display yet, or a
// board driven without one) these do nothing and every prop reads as unarmed, so the round
// plays as with all props unused.
namespace PropHooks {

struct Armed {
    bool ballProp = false;      // hammer
    bool moveBallProp = false;  // move anywhere
    bool changeProp = false;    // swap
    bool paletteProp = false;   // palette
    bool any() const { return ballProp || moveBallProp || changeProp || paletteProp; }
};

// What the round asks of the prop bar. The prop bar sits above the balls and the board, so
// they cannot name it: it implements this and registers itself as
// engine::Registered<PropHooks::PropBar> when it arrives.
class PropBar {
public:
    // The life of the object the bar lives on: the bar reads absent once that is destroyed.
    virtual std::weak_ptr<void> LifeToken() const = 0;
    virtual Armed ArmedProps() const = 0;
    virtual void SetPauseNode(bool accept) = 0;
    virtual void InitProp() = 0;
    virtual void InitPropTween() = 0;
    virtual void SetText(GameEvent<std::string> show, GameEvent<> hide) = 0;
    // The counts are the round's; the bar changes them and shows them.
    virtual void SetTempPropCount(const std::vector<int>& counts) = 0;
    virtual std::vector<int> GetTempPropCount() const = 0;
    virtual void UseTemporary(int index) = 0;
    // Shows the round's counts again (a round put back has new ones).
    virtual void UpdatePropCount() = 0;
    // Opens the palette's colour chooser for a ball on the board.
    virtual void OpenPalette(Ball* ball) = 0;

protected:
    ~PropBar() = default;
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
void UpdatePropCount();
// Opens the palette's colour chooser for a ball on the board.
void TriggerPaletteProp(Ball* ball);

}  // namespace PropHooks
