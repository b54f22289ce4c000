#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/RendererChoice.h"

// What the command line chose.
struct GameOptions {
    bool headless = false;
    bool offscreen = false;
    engine::sdl::RendererChoice renderer = engine::sdl::RendererChoice::Auto;
    bool desktopHost = true;  // tests install a scripted host instead
    bool audio = true;
    std::string script;     // a file, or "-" for standard input
    std::string dataDir;    // empty: $XDG_DATA_HOME/lineup or ~/.local/share/lineup
    std::string assetsDir;  // read first; empty: only the data found beside the binary
    std::optional<uint64_t> seed;
    // A friend's challenge code: the challenge dialog opens with it once the player reaches the
    // lobby (it says there whether the code reads). Empty: none.
    std::string challenge;
    int width = 450, height = 800;                // window (or offscreen surface, or headless screen) in pixels
    std::map<std::string, std::string> settings;  // --set key=value
    bool showHelp = false;
    bool quiet = false;
    bool verbose = false;
    // The system's locales, the preferred one first, for the language setting "auto"; none: empty.
    std::vector<std::string> locales;

    bool operator==(const GameOptions&) const = default;
};

// Parses argv; on a bad argument returns nullopt and writes why into error.
std::optional<GameOptions> ParseCommandLine(int argc, char** argv, std::string& error);
const char* UsageText();
// Whether the terminal shows only warnings and errors: a game played in a window keeps its
// informational lines in the log file unless --verbose asks for them; --quiet always does.
bool QuietTerminal(const GameOptions& options);
// Where the player's data lives for these options.
std::string DataDirectory(const GameOptions& options);
// The game's own files (assets, sounds), found relative to the running binary: an installed
// bin/lineup reads ../share/lineup, a build folder's lineup its share/lineup. Empty if neither
// holds them; the folders looked at are then in `looked`.
std::string GameFilesDirectory(std::string* looked = nullptr);
// The application icon that the desktop files install beside the game's files, or empty.
std::string WindowIconFile(const std::string& gameFiles);
