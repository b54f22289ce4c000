#pragma once

namespace engine {
class Node;
}

// A dialog closes at once for the game (its buttons, callbacks and state go with it), but the
// player sees it fade: a picture of it, images and texts only, takes its place in the drawing
// order and fades out over kDialogFadeSeconds, catching no taps.
void LeaveFadingPicture(const engine::Node& dialog);

inline constexpr float kDialogFadeSeconds = 0.15f;
