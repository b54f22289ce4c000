#include "board/Grid.h"

#include "board/GameDefine.h"
#include "board/GridManager.h"
#include "board/ScaleTween.h"
#include "engine/Node.h"
#include "engine/Widgets.h"

void Grid::Awake() {
    if (engine::Node* haloNode = node()->FindChild("Halo")) halo = haloNode->GetComponent<ScaleTween>();
    Ban = node()->FindChild("Ban");
    if (bound_) return;
    if (auto* button = node()->GetComponent<engine::Button>()) {
        button->AddListener(this, [this] { GridClick(); });
        bound_ = true;
    }
}

void Grid::GridClick() {
    if (auto* board = GridManager::Instance()) board->cellClicked.Invoke(this);
}

void Grid::ChangeImageByXY() {
    auto* image = node()->GetComponent<engine::Image>();
    const int last = GameDefine::mapRowCount - 1;
    const int lastRow = GameDefine::mapColumnCount - 1;
    float mirrorX = 0, mirrorY = 0;
    if (x == 0 && y == 0)
        mirrorX = -1, mirrorY = 1;
    else if (x == last && y == 0)
        mirrorX = 1, mirrorY = 1;
    else if (x == 0 && y == lastRow)
        mirrorX = -1, mirrorY = -1;
    else if (x == last && y == lastRow)
        mirrorX = 1, mirrorY = -1;

    if (mirrorX != 0) {
        // A pooled cell may come back as a corner after serving inside the board, so the
        // corner picture is put back rather than assumed.
        if (image) image->SetSprite("Sprites/chessboard01");
        node()->SetLocalScale({mirrorX, mirrorY, 1});
        return;
    }
    node()->SetLocalScale({1, 1, 1});
    if (image) image->SetSprite(node()->GetSiblingIndex() % 2 == 1 ? "Sprites/chessboard02" : "Sprites/chessboard03");
}

void Grid::OpenHalo() {
    if (!halo) return;
    // Cells change size with the board (7 × 7 cells are larger), the halo follows.
    halo->node()->SetSize(node()->size());
    halo->node()->SetActive(true);
    halo->ResetToBeginning();
    halo->PlayForward();
}
