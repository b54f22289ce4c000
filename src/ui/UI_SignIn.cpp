#include "ui/UI_SignIn.h"

#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "meta/SignInRecord.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "ui/CloseDialog.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/UI_Lobby.h"
#include "ui/UI_Reward.h"

namespace {
std::string SlotPath(int slot) { return std::string("BG/Week_").append(std::to_string(slot + 1)); }

void RefreshLobbyGold() {
    if (auto* lobby = UI_Lobby::Instance()) lobby->UpdateGoldText();
}
}  // namespace

void UI_SignIn::Awake() {
    BindButton("BG/CloseBtn", [this] { Close(); });
    for (int slot = 0; slot < SignInCycle::kSlots; ++slot) {
        SignBtnTrans[static_cast<size_t>(slot)] = FindNode(SlotPath(slot));
        BindButton(SlotPath(slot), [this, slot] { OnClickSingInBtn(slot); });
        if (auto* award = FindComponent<engine::Text>(SlotPath(slot) + "/AwardText"))
            award->SetText(std::string("x").append(std::to_string(SignInCycle::AwardGold(slot))));
    }
}

void UI_SignIn::OnEnable() { ShowSlots(); }

void UI_SignIn::ShowSlots() {
    const SignInCycle::Today today = SignInCycle::Look(SignInRecord::Load(), engine::Clock::Now());
    for (int slot = 0; slot < SignInCycle::kSlots; ++slot) {
        SetNodeActive(SlotPath(slot) + "/Kuang", !today.signedToday && slot == today.slot);
        SetNodeActive(SlotPath(slot) + "/YiQian", slot < today.stamped);
    }
}

bool UI_SignIn::AlreadyByToDay() const {
    return SignInCycle::Look(SignInRecord::Load(), engine::Clock::Now()).signedToday;
}

void UI_SignIn::OnClickSingInBtn(int weekId) {
    PlayButtonSound("normal_btn");
    engine::Log::Info(std::string("Sign-in slot ").append(std::to_string(weekId)).append(" tapped"));
    const engine::DateTime now = engine::Clock::Now();
    const SignInCycle::Record record = SignInRecord::Load();
    const SignInCycle::Today today = SignInCycle::Look(record, now);
    if (today.signedToday || weekId != today.slot) {
        ShowSlots();  // the sheet may have stayed open across midnight
        return;
    }

    // The day and its gold are committed together: once the stamp shows, a crash keeps both,
    // and the day can never pay again.
    m_nNowWeekID = weekId;
    const int gold = SignInCycle::AwardGold(weekId);
    {
        PreferenceStore::Batch together;
        SignInRecord::Store(SignInCycle::AfterSigning(record, now));
        GameSave::Instance().AddGold(gold);
    }
    ShowSlots();
    RefreshLobbyGold();
    PlayButtonSound("normal_btn");
    ShowReward(gold);
}

void UI_SignIn::ShowReward(int gold) {
    auto* reward = UIManager::OpenOnTop<UI_Reward>("UI_Reward");
    if (!reward) {
        engine::Log::Warning("UI_Reward cannot be opened; the sign-in's gold is paid without it");
        return;
    }
    engine::Ref<UI_SignIn> self(this);
    // One dialog in sight at a time: the sheet's dim, panel, ribbon and close button step back
    // while its reward stands over it (the rest lies under the reward's panel), and come back
    // when the reward closes.
    StepBack(true);
    reward->SetEvent(GameEvent<>::Bind(this, [self] {
        if (self) self->StepBack(false);
    }));
    reward->SetCallBack(GameEvent<int>::Bind(this,
                                             [self](int plus) {
                                                 if (self) self->delayGetShareReward(plus);
                                             }),
                        gold);
}

void UI_SignIn::StepBack(bool back) {
    for (const char* part : {"Mask", "BG/Title", "BG/CloseBtn"}) SetNodeActive(part, !back);
    if (auto* panel = FindComponent<engine::Image>("BG")) panel->SetEnabled(!back);
}

void UI_SignIn::delayGetShareReward(int nPlus) {
    // The slot's gold was paid at the sign-in; a doubled reward adds the rest.
    const int extra = (nPlus - 1) * SignInCycle::AwardGold(m_nNowWeekID);
    if (extra <= 0) return;
    GameSave::Instance().AddGold(extra);  // committed at once
    RefreshLobbyGold();
}

void UI_SignIn::Close() {
    PlayButtonSound("btn_close");
    GameEvent<> closePanel = OnClosePanel;
    closePanel.Invoke();
    CloseDialog(*this, "UI_SignIn");
}
