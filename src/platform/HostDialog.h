#pragma once
#include <functional>
#include <string>

namespace engine {
class Node;
}

// A page a host draws over the game on the desktop (its rating dialog, share sheet, permission
// page): a title, a message and two buttons. Either button closes the page, then runs its
// handler. An empty cancel text leaves only the confirm button.
// The names the desktop's host pages go by, under the scene root.
inline constexpr const char* kHostPageNames[] = {"HostShare", "HostSettings",   "HostAd",       "HostBigPic",
                                                 "HostRate",  "HostRateThanks", "HostMoreGames"};

struct HostDialogTexts {
    std::string title, message, okText, cancelText;
};
engine::Node* ShowHostDialog(const std::string& name, const HostDialogTexts& texts, std::function<void()> onOk,
                             std::function<void()> onCancel);

// The back key reaches the desktop host's pages (and its video) before the game, as a phone's
// host takes it for its own pages: the one on top is closed as its cancel (or its only button,
// or the video's close) would close it. False when no page is up.
bool CloseTopHostPage();
