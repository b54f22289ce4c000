#pragma once
#include <string>

#include "engine/GameEvent.h"
#include "ui/AUIBase.h"

namespace engine {
class Text;
}

// A message with a confirm and a cancel button, or, when nothing is to be confirmed, a notice
// with one centred button that only closes it. It may show an item and how many of it.
class UI_Prompt : public AUIBase {
public:
    GameEvent<> onSure;
    GameEvent<int> onIndexSure;
    int nGetIndex = -1;

    // strPropImg is taken for the callers' sake; the item picture is the layout's.
    void SetEvent(GameEvent<> sure, const std::string& strMessage, const std::string& strPropImg = {},
                  int nPropCount = 0);
    void SetEventIndex(GameEvent<int> sure, int nIndex, const std::string& strMessage);
    void Sure();
    void Cancel();
    // Going back (the back key, a screen closing its side screens) is a cancel.
    void Close() override { Cancel(); }

    void Awake() override;

private:
    engine::Node* sureBtn = nullptr;
    engine::Node* cancelBtn = nullptr;
    engine::Text* text_promptContent = nullptr;
    engine::Node* spr_getPropImg = nullptr;
    engine::Text* text_getPropCount = nullptr;
};
