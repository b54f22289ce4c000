#pragma once
#include <map>
#include <string>

// Settings of the build (page addresses, server address, keys, the desktop host's answers),
// read from assets/settings.json and overridable on the command line. Never literals in code.
class BuildSettings {
public:
    // Reads settings.json through the resources; a missing or malformed file is logged and
    // leaves every setting empty.
    static void Load();
    static void Override(const std::string& key, const std::string& value);
    static std::string Get(const std::string& key, const std::string& fallback = {});
    static int GetInt(const std::string& key, int fallback);
    static void Clear();

private:
    static std::map<std::string, std::string>& Values();
};
