// What a tap on each prop button does. The hammer, move-anywhere, swap and palette only arm
// here (the board's cell taps carry them out); freeze acts at once; undo acts at once and is
// armed while its glide runs.
#include <string>

#include "board/GameDefine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "props/PropManager.h"
#include "props/UndoRecord.h"
#include "ui/SoundManager.h"

namespace {
constexpr const char* kNotEnoughGold = "金币不足5个";
constexpr const char* kNoneLeft = "道具数量不足";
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

void PropManager::NotEnoughGold() {
    Hint(kNotEnoughGold);
    engine::Log::Info("金币不足");
    ShowShop();
}

void PropManager::RemoveOneBallClick() {
    if (BeginArming(isBallProp)) return;
    if (!IsPropByGold(GameDefine::removeBallGold)) return NotEnoughGold();
    isBallProp = true;
    Hint("点击消除任意一个球(消耗5个金币)");
    MarkArmed(ballprop, obj_propRevoive.get(), kMarkerAt);
}

void PropManager::MovePropClick() {
    if (BeginArming(isMoveBallProp)) return;
    if (!IsPropByGold(GameDefine::movePropGold)) return NotEnoughGold();
    isMoveBallProp = true;
    Hint("点击移动道具(消耗5个金币)");
    MarkArmed(moveProp, obj_propRevoive.get(), kMarkerAt);
}

void PropManager::ChangeBallClick() {
    if (BeginArming(isChangeProp)) return;
    if (TempPropCount[kSwap] < 1) return Hint(kNoneLeft);
    isChangeProp = true;
    Hint("交换两个球的位置");
    MarkArmed(changeProp, obj_tempPropSelectLight.get(), kHighlightAt);
}

void PropManager::PalletPropClick() {
    if (BeginArming(isPalletProp)) return;
    if (TempPropCount[kPalette] < 1) return Hint(kNoneLeft);
    isPalletProp = true;
    Hint("使用调色板道具");
    MarkArmed(palletProp, obj_tempPropSelectLight.get(), kHighlightAt);
}

void PropManager::FrostPropClick() {
    PlayButtonSound("normal_btn");
    CancelInvoke("HideText");
    InitPropTween();
    if (TempPropCount[kFreeze] < 1) return Hint(kNoneLeft);
    UseTemporary(kFreeze);
    Hint("使用冻结道具");
    GameDefine::SetFreezeStepsNumber(GameDefine::freezeStepsNumber() + 1);
    engine::Log::Info("使用冻结道具后的，冻结步数：" + std::to_string(GameDefine::freezeStepsNumber()));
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
    if (wasArmed) return setRepealEnable();
    if (!IsPropByGold(GameDefine::repealPropGold)) {
        NotEnoughGold();
        return setRepealEnable();
    }
    if (!UndoRecord::IsUnDoProp()) {
        Hint("当前状态不能使用撤销道具");
        engine::Log::Info("当前状态不能使用撤销道具");
        return setRepealEnable();
    }
    isRepealProp = true;
    Hint("回退到上一步操作状态(消耗5个金币)");
    CancelInvoke("setRepealEnable");
    Invoke("setRepealEnable", 3.0f);
}
