/*
 * Fills a message box and answers its buttons. SetEvent or SetEventIndex sets the text and a
 * callback; Sure runs what was set and then closes, while Cancel closes without running either
 * callback.
 */
#include "ui/UI_Prompt.h"

#include "engine/Node.h"
#include "engine/Widgets.h"
#include "ui/CloseDialog.h"

void UI_Prompt::Awake() {
    sureBtn = FindNode("BG/SureBtn");
    cancelBtn = FindNode("BG/CancleBtn");
    text_promptContent = FindComponent<engine::Text>("BG/text_promptContent");
    spr_getPropImg = FindNode("BG/spr_getPropImg");
    text_getPropCount = FindComponent<engine::Text>("BG/text_getPropCount");
    BindButton("BG/SureBtn", [this] { Sure(); });
    BindButton("BG/CancleBtn", [this] { Cancel(); });
    // The item shows only for a message that hands one out.
    if (spr_getPropImg) spr_getPropImg->SetActive(false);
    if (text_getPropCount) text_getPropCount->node()->SetActive(false);
}

void UI_Prompt::SetEvent(GameEvent<> sure, const std::string& strMessage, const std::string& /*strPropImg*/,
                         int nPropCount) {
    if (sure) {
        onSure = std::move(sure);
    } else {
        // With nothing to confirm, the cancel button goes and the other moves to x = 0, keeping
        // its height: {120, -80, 0} becomes {0, -80, 0}.
        if (cancelBtn) cancelBtn->SetActive(false);
        if (sureBtn) {
            const engine::Vec3 at = sureBtn->localPosition();
            sureBtn->SetLocalPosition({0, at.y, at.z});
        }
    }
    if (text_promptContent) text_promptContent->SetText(strMessage);
    // A count of 0 means no item, so picture and number stay hidden as Awake left them; 3 shows
    // "X3".
    if (nPropCount != 0) {
        if (spr_getPropImg) spr_getPropImg->SetActive(true);
        if (text_getPropCount) {
            text_getPropCount->node()->SetActive(true);
            text_getPropCount->SetText(std::string("X").append(std::to_string(nPropCount)));
        }
    }
}

void UI_Prompt::SetEventIndex(GameEvent<int> sure, int nIndex, const std::string& strMessage) {
    // onSure is left alone. If both callbacks are set, Sure runs onSure first and then this one
    // with the index.
    onIndexSure = std::move(sure);
    nGetIndex = nIndex;
    if (text_promptContent) text_promptContent->SetText(strMessage);
}

void UI_Prompt::Sure() {
    // Copies: a callback may set new ones while it runs.
    GameEvent<> sure = onSure;
    GameEvent<int> indexSure = onIndexSure;
    const int index = nGetIndex;
    sure.Invoke();
    if (indexSure) indexSure.Invoke(index);
    CloseDialog(*this, "UI_Prompt");
}

void UI_Prompt::Cancel() { CloseDialog(*this, "UI_Prompt"); }
