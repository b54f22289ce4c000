// What a tap on each prop button does. The hammer, move-anywhere, swap and palette only arm
// here (the board's cell taps carry them out); freeze acts at once; undo acts at once and is
// armed while its glide runs.
#include <string>

#include "balls/RoundSaving.h"
#include "board/GameDefine.h"
#include "board/Round.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/TextTable.h"
#include "persist/PreferenceStore.h"
#include "props/PropManager.h"
#include "props/UndoRecord.h"
#include "ui/SoundManager.h"

namespace {
// The marker sits on the top edge of a gold prop's button; the highlight on its centre.
constexpr engine::Vec3 kMarkerAt{0, 23, 0};
constexpr engine::Vec3 kHighlightAt{0, 0, 0};
}  // namespace

bool PropManager::BeginArming(bool wasArmed) {
    PlayButtonSound("normal_btn");
    CancelInvoke("HideText");
    InitPropTween();
    InitProp();
    RecoveryBall();
    return wasArmed;
}

void PropManager::NotEnoughGold() { Hint(engine::TextTable::Get("prop.not_enough_gold")); }

void PropManager::RemoveOneBallClick() {
    if (BeginArming(isBallProp)) return;
    if (!IsPropByGold(GameDefine::removeBallGold)) return NotEnoughGold();
    isBallProp = true;
    Hint(engine::TextTable::Get("prop.hammer_hint"));
    MarkArmed(ballprop, obj_propRevoive.get(), kMarkerAt);
}

void PropManager::MovePropClick() {
    if (BeginArming(isMoveBallProp)) return;
    if (!IsPropByGold(GameDefine::movePropGold)) return NotEnoughGold();
    isMoveBallProp = true;
    Hint(engine::TextTable::Get("prop.move_hint"));
    MarkArmed(moveProp, obj_propRevoive.get(), kMarkerAt);
}

void PropManager::ChangeBallClick() {
    if (BeginArming(isChangeProp)) return;
    if (TempPropCount(kSwap) < 1) return Hint(engine::TextTable::Get("prop.none_left"));
    isChangeProp = true;
    Hint(engine::TextTable::Get("prop.swap_hint"));
    MarkArmed(changeProp, obj_tempPropSelectLight.get(), kHighlightAt);
}

void PropManager::PalletPropClick() {
    if (BeginArming(isPaletteProp)) return;
    if (TempPropCount(kPalette) < 1) return Hint(engine::TextTable::Get("prop.none_left"));
    isPaletteProp = true;
    Hint(engine::TextTable::Get("prop.palette_hint"));
    MarkArmed(paletteProp, obj_tempPropSelectLight.get(), kHighlightAt);
}

void PropManager::FrostPropClick() {
    PlayButtonSound("normal_btn");
    CancelInvoke("HideText");
    InitPropTween();
    if (TempPropCount(kFreeze) < 1) return Hint(engine::TextTable::Get("prop.none_left"));
    Hint(engine::TextTable::Get("prop.freeze_hint"));
    {
        // The count spent and the drop skipped reach the store together.
        PreferenceStore::Batch oneSave;
        UseTemporary(kFreeze);
        Round& round = Round::Instance();
        round.SetFreezeSteps(round.State().freezeSteps + 1);
        SaveRound();
    }
    engine::Log::Info("freeze prop used; no balls drop for the next " +
                      std::to_string(Round::Instance().State().freezeSteps) + " moves");
}

void PropManager::RepealClick() {
    repealEnabled_ = false;
    ApplyInteractable();
    PlayButtonSound("normal_btn");
    CancelInvoke("HideText");
    InitPropTween();
    const bool wasArmed = isRepealProp;
    InitProp();
    RecoveryBall();
    if (wasArmed) return SetRepealEnable();
    if (!IsPropByGold(GameDefine::repealPropGold)) {
        NotEnoughGold();
        return SetRepealEnable();
    }
    if (!UndoRecord::IsUnDoProp()) {
        Hint(engine::TextTable::Get("prop.undo_refused"));
        return SetRepealEnable();
    }
    isRepealProp = true;
    Hint(engine::TextTable::Get("prop.undo_hint"));
    CancelInvoke("setRepealEnable");
    Invoke("setRepealEnable", 3.0f);
}
