#include "board/GameLevel.h"

GameLevel& GameLevel::Instance() {
    static GameLevel level;
    return level;
}
