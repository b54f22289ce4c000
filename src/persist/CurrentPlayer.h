#pragma once
#include <string>

// The account of the person playing, with guest defaults. Nothing of it is stored; the
// default password and token come from the build's settings.
class CurrentPlayer {
public:
    static CurrentPlayer& Ins();

    // The name a guest's records in the store are kept under, whatever language the guest's
    // name is shown in: the store holds a guest's spending as "游客10001consumeNum".
    // Part of a key, not a text the player reads, so it is fixed here and not in a text table.
    static constexpr const char* kGuestName = "\u6e38\u5ba210001";  // 游客10001
    // The account number a guest plays under; no login gives another.
    static constexpr const char* kGuestId = "10001";

    std::string UserName;  // empty for a guest until a login names the player
    std::string PassWord;
    std::string Token;
    int UserAge = 20;

    // The name shown for the player: the login's name, or the guest name of the text table
    // with the account number. Read when shown, so it follows the table in use.
    std::string DisplayName() const;
    // The name the player's keys in the store begin with: the login's name, or the guest's.
    std::string StoredName() const { return UserName.empty() ? kGuestName : UserName; }

private:
    CurrentPlayer();
};
