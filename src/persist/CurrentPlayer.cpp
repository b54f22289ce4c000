#include "persist/CurrentPlayer.h"

#include "engine/TextTable.h"
#include "persist/BuildSettings.h"

CurrentPlayer& CurrentPlayer::Ins() {
    static CurrentPlayer player;
    return player;
}

CurrentPlayer::CurrentPlayer()
    : PassWord(BuildSettings::Get("defaultAccountPassword")), Token(BuildSettings::Get("defaultAccountToken")) {}

std::string CurrentPlayer::DisplayName() const {
    return UserName.empty() ? engine::TextTable::Format("player.guest_name", {{"id", kGuestId}}) : UserName;
}
