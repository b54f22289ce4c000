#pragma once
#include <string>

#include "engine/Routine.h"

namespace engine {

// What the game hands to the device's own share sheet (a phone browser's Web Share): a title
// and a text, or a PNG picture from the game's files.
struct ShareRequest {
    std::string title;
    std::string text;
    std::string pngFile;  // empty: no picture
    // What follows the # of the game's address that goes with a message ("challenge=…"),
    // which opens the game on it; empty: the address alone.
    std::string linkFragment;
};

// What the player did with the sheet; Pending while it is open.
enum class ShareOutcome { Pending, Shared, Cancelled, Failed };

// A share sheet on screen. Its outcome is polled between frames, as an HTTP request is; dropping
// it forgets the answer.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual ShareOutcome Outcome() = 0;
};

// Opens the device's share sheet (System::OpenShareSheet) and waits until the player has left
// it; outcome then says what they did. Awaited inside a Behaviour's routine, it ends with it.
// Hand it a named request: GCC 12 frees a braced temporary given to a coroutine twice.
Routine AwaitShareSheet(ShareRequest request, ShareOutcome& outcome);

}  // namespace engine
