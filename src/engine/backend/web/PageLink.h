#pragma once
#include <functional>
#include <string>

namespace engine::web {

// The fragment of the page's address, what follows its # ("challenge=7K3P-…"), taken off the
// address as it is read: a reload, or the back gesture's step of history, does not bring it
// back. Empty when the address has none.
std::string TakePageFragment();

// Calls `changed` with the new fragment, taken off the address in the same way, whenever the
// address gets one while the game runs (a link to the game opened in its own tab).
void OnPageFragment(std::function<void(const std::string&)> changed);

}  // namespace engine::web
