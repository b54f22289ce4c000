#pragma once
#include <vector>

#include "engine/GameEvent.h"
#include "ui/AUIBase.h"

// The rules, a few pictured pages turned with the arrows; the last page turns over to the
// first and the first back to the last. One marker per page shows where the player is.
class UI_Help : public AUIBase {
public:
    std::vector<engine::Node*> objInfoPage;   // the children of BG/Pages, in order
    std::vector<engine::Node*> imgPageIndex;  // the children of BG/Dots, one per page
    int n_nowShowIndex = 0;
    GameEvent<> OnClosePanel;
    // false when opened from the lobby, true from a round.
    bool isInGame = false;

    void SetEvent(GameEvent<> closePanel) { OnClosePanel = std::move(closePanel); }
    void SetIsInGame(bool inGame) { isInGame = inGame; }
    void ShowPage(int nIndex);
    void LeftPage();
    void RightPage();
    void Close() override;

    void Awake() override;
    void OnEnable() override;

private:
    void ShowCurrent(bool visible);
    int PageCount() const { return static_cast<int>(objInfoPage.size()); }
};
