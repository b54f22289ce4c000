#include "persist/CurrentPlayer.h"

#include "persist/BuildSettings.h"

CurrentPlayer& CurrentPlayer::Ins() {
    static CurrentPlayer player;
    return player;
}

CurrentPlayer::CurrentPlayer()
    : PassWord(BuildSettings::Get("defaultAccountPassword")), Token(BuildSettings::Get("defaultAccountToken")) {}
