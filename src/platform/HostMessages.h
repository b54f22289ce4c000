#pragma once
#include <string>

// Delivers a host's call to the game object of that name, as a host does: by method name,
// with one text argument. Logs when no such object takes the call.
bool SendToGameObject(const std::string& objectName, const std::string& method, const std::string& argument = {});
