/*
 * Turns the help pages by keeping one index, n_nowShowIndex, and switching on the page and the
 * marker at that place. Awake collects both lists from the layout, OnEnable goes back to the first
 * page, and each turn hides the current pair, moves the index and shows the new pair.
 */
#include "ui/UI_Help.h"

#include "engine/Node.h"
#include "ui/CloseDialog.h"
#include "ui/SoundManager.h"

namespace {
std::vector<engine::Node*> ChildrenOf(engine::Node* parent) {
    std::vector<engine::Node*> children;
    if (parent)
        for (size_t i = 0; i < parent->childCount(); ++i) children.push_back(parent->child(i));
    return children;
}
}  // namespace

void UI_Help::Awake() {
    objInfoPage = ChildrenOf(FindNode("BG/Pages"));
    imgPageIndex = ChildrenOf(FindNode("BG/Dots"));
    BindButton("GoBack", [this] { Close(); });
    BindButton("BG/BtnLeftPage", [this] { LeftPage(); });
    BindButton("BG/BtnRightPage", [this] { RightPage(); });
}

void UI_Help::OnEnable() {
    n_nowShowIndex = 0;
    for (size_t i = 0; i < objInfoPage.size(); ++i) objInfoPage[i]->SetActive(i == 0);
    for (size_t i = 0; i < imgPageIndex.size(); ++i) imgPageIndex[i]->SetActive(i == 0);
}

// Pages and markers are checked apart because the layout may hold different numbers of them; a
// negative index becomes a huge size_t and fails both checks.
void UI_Help::ShowCurrent(bool visible) {
    const size_t index = static_cast<size_t>(n_nowShowIndex);
    if (index < objInfoPage.size()) objInfoPage[index]->SetActive(visible);
    if (index < imgPageIndex.size()) imgPageIndex[index]->SetActive(visible);
}

void UI_Help::LeftPage() {
    PlayButtonSound("normal_btn");
    if (PageCount() == 0) return;
    ShowCurrent(false);
    n_nowShowIndex = n_nowShowIndex <= 0 ? PageCount() - 1 : n_nowShowIndex - 1;
    ShowCurrent(true);
}

void UI_Help::RightPage() {
    PlayButtonSound("normal_btn");
    if (PageCount() == 0) return;
    ShowCurrent(false);
    n_nowShowIndex = n_nowShowIndex >= PageCount() - 1 ? 0 : n_nowShowIndex + 1;
    ShowCurrent(true);
}

// Call it once the screen is enabled, since OnEnable goes back to page 0.
void UI_Help::ShowPage(int nIndex) {
    ShowCurrent(false);
    // A page that does not exist (a stale index from an older layout) opens the first one.
    n_nowShowIndex = nIndex >= 0 && nIndex < PageCount() ? nIndex : 0;
    ShowCurrent(true);
}

void UI_Help::Close() {
    PlayButtonSound("btn_close");
    GameEvent<> closePanel = OnClosePanel;  // a copy: the callback may replace it
    closePanel.Invoke();
    CloseDialog(*this, "UI_Help");
}
