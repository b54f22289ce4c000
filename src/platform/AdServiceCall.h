#pragma once
#include <string>
#include <vector>

// Calls a static method of the advertising service's bridge class inside the host; logs when
// there is no host or it has no such method. True when the host took the call.
bool CallAdService(const std::string& method, const std::vector<std::string>& arguments = {});
