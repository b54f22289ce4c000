#pragma once
#include <cstdint>
#include <string>
#include <vector>

class AUIBase;
namespace engine {
class Node;
}

// The two shares a player starts from a round's pause and game-over screens: a message to
// friends through the chat host, and a picture of the screen. How each went is told in a
// toast that goes with the screen (`dump` shows it under "share").
namespace PlayerShare {

// The chat host counts the share once the player has been away more than three seconds;
// coming back sooner tells nothing.
void ToFriends(AUIBase& screen);

// Dares friends to beat a finished round: the message names the mode, the score and the code
// with that score to beat; a phone's share sheet sends the game's address with
// #challenge=CODE, which opens the game on the challenge. Counted as the share to friends is.
void ChallengeToFriends(AUIBase& screen, const std::string& codeToBeat, int32_t score);

// Saves a picture of the screen and hands it to the host. The nodes of `outOfPicture` (a panel
// that would cover the board) are hidden for the frame the picture is taken and shown again
// once it is written or has failed.
void Screenshot(AUIBase& screen, const std::vector<engine::Node*>& outOfPicture = {});

}  // namespace PlayerShare
