#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "balls/PropHooks.h"
#include "engine/Behaviour.h"
#include "engine/GameEvent.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

// The props by their names from the game's first builds, which the bar's nodes keep:
//   BallProp the hammer (one ball goes), MoveProp a move anywhere, RepealProp undo,
//   FrostProp the freeze (drops wait), ChangeProp the swap, PalletProp the palette
//   (a ball takes another colour); tempProp is a prop earned in the round, not bought.
//
// The prop bar of the in-game display: the six power-up buttons, which prop is armed, the
// counts of the three counted props and the marks that show the armed one. It sits on the
// display's "BG/Prop" node and lives as long as the display. The counts are the round's
// (Round::State().tempProps), changed through the bar: a new bar starts them at none, and they
// survive a round restarted on the same screen. The button handlers are in PropActions.cpp, the counts in
// PropCounts.cpp; the cell taps of an armed prop are the board's cell input, and the board
// side of undo is UndoRecord.
class PropManager : public engine::Behaviour, public PropHooks::PropBar {
public:
    static PropManager* Instance();

    // Indexes of the counted props.
    static constexpr int kFreeze = 0;
    static constexpr int kSwap = 1;
    static constexpr int kPalette = 2;

    GameEvent<> hideText;
    GameEvent<std::string> showText;

    engine::Button* ballprop = nullptr;     // hammer
    engine::Button* repealProp = nullptr;   // undo
    engine::Button* changeProp = nullptr;   // swap
    engine::Button* moveProp = nullptr;     // move anywhere
    engine::Button* frostProp = nullptr;    // freeze
    engine::Button* paletteProp = nullptr;  // palette

    bool isBallProp = false;
    bool isMoveBallProp = false;
    bool isRepealProp = false;
    bool isFrostProp = false;
    bool isChangeProp = false;
    bool isPaletteProp = false;

    std::array<engine::Text*, 3> TempProp{nullptr, nullptr, nullptr};

    engine::Ref<engine::Node> obj_propRevoive;          // on an armed gold prop
    engine::Ref<engine::Node> obj_tempPropSelectLight;  // on an armed counted prop

    // --- bar ---
    void PropIsUnlockByModel();
    void SetText(GameEvent<std::string> show, GameEvent<> hide) override;
    void ShowText(const std::string& str);
    void HideText();
    void InitProp() override;
    void InitPropTween() override;
    void SetPauseNode(bool stop) override;
    void RecoveryBall();
    bool IsPropByGold(int32_t gold) const;
    void PropScale(engine::Button* prop, bool isStart);
    // The pulse of the hammer, undo and swap buttons; true plays it, false clears it.
    void BallPropTween(bool play);
    void BallTypePropTween(bool play);
    void ChangePropTween(bool play);

    // --- counts (PropCounts.cpp) ---
    void UpdatePropCount() override;
    int32_t TempPropCount(int index) const;  // 0 for an index that is no counted prop
    void AddedTemporary(int count);
    void AddedTemporary(int index, int count);
    void UseTemporary(int index) override;
    std::vector<int> GetTempPropCount() const override;
    void SetTempPropCount(const std::vector<int>& list) override;

    // --- what the round asks of the bar (PropHooks) ---
    std::weak_ptr<void> LifeToken() const override { return engine::Behaviour::LifeToken(); }
    PropHooks::Armed ArmedProps() const override;
    void OpenPalette(Ball* ball) override;

    // --- button handlers (PropActions.cpp) ---
    void RemoveOneBallClick();
    void MovePropClick();
    void ChangeBallClick();
    void PalletPropClick();
    void RepealClick();
    void FrostPropClick();
    void SetRepealEnable();
    // A tap on the button with this node name ("BallProp", "MoveProp", ...).
    void OnButton(const std::string& button);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // The hint, hidden again a second later; a pending hide is replaced.
    void Hint(const std::string& text);
    // What the hammer, move-anywhere, swap and palette handlers do first. True when the prop
    // was armed: the tap only disarmed it.
    bool BeginArming(bool wasArmed);
    void NotEnoughGold();
    void MarkArmed(engine::Button* button, engine::Node* mark, engine::Vec3 at);
    void ApplyInteractable();
    engine::Node* MakeMark(const char* prefab);

    bool acceptTaps_ = true;     // SetPauseNode: no ball is in motion
    bool repealEnabled_ = true;  // the undo button's own rest after an undo
};
