#pragma once
#include <string>

// The account of the person playing, with guest defaults. Nothing of it is stored; the
// default password and token come from the build's settings.
class CurrentPlayer {
public:
    static CurrentPlayer& Ins();

    std::string UserName = "游客10001";
    std::string PassWord;
    std::string UserId = "10001";
    std::string Token;
    int UserAge = 20;

private:
    CurrentPlayer();
};
