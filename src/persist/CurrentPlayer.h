#pragma once
#include <string>

// The account of the person playing, with guest defaults. Nothing of it is stored; the
// default password and token come from the build's settings.
class CurrentPlayer {
public:
    static CurrentPlayer& Ins();

    std::string UserName;  // empty for a guest until a login names the player
    std::string PassWord;
    std::string UserId = "10001";
    std::string Token;
    int UserAge = 20;

    // The name shown for the player: the login's name, or the guest name of the text table
    // with the account number. Read when shown, so it follows the table in use.
    std::string DisplayName() const;

private:
    CurrentPlayer();
};
