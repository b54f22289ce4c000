#include "persist/GameModel.h"

std::string GameModelName(GameModel model) {
    switch (model) {
        case GameModel::Arder9x9:
            return "Arder9x9";
        case GameModel::Classic9x9:
            return "Classic9x9";
        case GameModel::Classic7x7:
            return "Classic7x7";
        case GameModel::Special:
            return "Special";
        case GameModel::Classic:
            return "Classic";
        case GameModel::Checkpoint:
            return "Checkpoint";
    }
    return std::to_string(static_cast<int32_t>(model));
}
