#include "board/BoardComponents.h"

#include "board/FitNode.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "board/ScaleTween.h"
#include "engine/Resources.h"

void RegisterBoardComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GridManager>("GridManager");
    ComponentRegistry::Register<Grid>("Grid");
    ComponentRegistry::Register<FitNode>("FitNode");
    ComponentRegistry::Register<ScaleTween>("ScaleTween");
}
