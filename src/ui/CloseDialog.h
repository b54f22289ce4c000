#pragma once
#include <string>

class AUIBase;

// How a dialog goes away: its close callback fires, then the screen manager closes it when
// the manager opened it (so the manager's list of open screens stays right); a dialog built
// without the manager (a test, a screen that instantiated it itself) destroys its own node.
void CloseDialog(AUIBase& screen, const std::string& name);
