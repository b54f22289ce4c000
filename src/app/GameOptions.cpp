#include "app/GameOptions.h"

#include <cstdlib>
#include <filesystem>

#include "engine/ParseNumber.h"
#include "engine/Quoted.h"

// The build sets this from its install directories; the default is the usual layout.
#ifndef LINEUP_DATA_FROM_BINARY
#define LINEUP_DATA_FROM_BINARY "../share/lineup"
#endif

namespace {
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const std::optional<int> w = engine::ParseNumber<int>(text.substr(0, x));
    const std::optional<int> h = engine::ParseNumber<int>(text.substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0 || *w > 8192 || *h > 8192) return false;
    width = *w;
    height = *h;
    return true;
}
}  // namespace

const char* UsageText() {
    return "usage: lineup [options]\n"
           "  --headless             run without a window (tests, scripts, benchmarks)\n"
           "  --offscreen            draw into memory instead of a window (screenshots)\n"
           "  --renderer NAME        software, accelerated or auto (default): auto draws in\n"
           "                         software when the window has at most 2.1 million pixels\n"
           "                         (1080x1920), where a full redraw fits a frame with room to\n"
           "                         spare, and accelerated on larger windows\n"
           "  --software             the same as --renderer software\n"
           "  --script FILE          run the commands of FILE ('-' reads standard input)\n"
           "  --seed N               a reproducible run\n"
           "  --challenge CODE       open a friend's challenge code once in the lobby\n"
           "  --data-dir DIR         keep the player's data in DIR\n"
           "  --assets DIR           read the game's resources from DIR first\n"
           "  --size WxH             window size in pixels (default 450x800)\n"
           "  --set KEY=VALUE        override a setting of assets/settings.json\n"
           "  --no-audio             no sound device\n"
           "  --quiet                informational log lines only go to the log file\n"
           "                         (a game in a window does so unless --verbose)\n"
           "  --verbose              informational log lines in the terminal too\n"
           "  --help                 this text\n"
           "script commands: tap PATH | cell X Y | key NAME | type TEXT | wait SECONDS | frames N |\n"
           "                 host METHOD [TEXT] | clock HOURS | dump | screenshot FILE | quit\n"
           "                 ('#' starts a comment)\n";
}

std::optional<GameOptions> ParseCommandLine(int argc, char** argv, std::string& error) {
    GameOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // An empty path would quietly mean the default: no script, or the player's own folder.
        auto path = [&](std::string& out) {
            if (!value(out)) return false;
            if (out.empty()) error = arg + " needs a path, not an empty text";
            return !out.empty();
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--offscreen") {
            options.offscreen = true;
        } else if (arg == "--software") {
            options.renderer = engine::sdl::RendererChoice::Software;
        } else if (arg == "--renderer") {
            if (!value(text)) return std::nullopt;
            const auto choice = engine::sdl::RendererChoiceNamed(text);
            if (!choice) {
                error = "--renderer needs software, accelerated or auto, not " + engine::Quoted(text);
                return std::nullopt;
            }
            options.renderer = *choice;
        } else if (arg == "--no-audio") {
            options.audio = false;
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            options.showHelp = true;
        } else if (arg == "--script") {
            if (!path(options.script)) return std::nullopt;
        } else if (arg == "--data-dir") {
            if (!path(options.dataDir)) return std::nullopt;
        } else if (arg == "--assets") {
            if (!value(options.assetsDir)) return std::nullopt;
        } else if (arg == "--seed") {
            if (!value(text)) return std::nullopt;
            const std::optional<uint64_t> seed = engine::ParseNumber<uint64_t>(text);
            if (!seed) {
                error = "--seed needs a whole number, not " + engine::Quoted(text);
                return std::nullopt;
            }
            options.seed = *seed;
        } else if (arg == "--challenge") {
            if (!value(options.challenge)) return std::nullopt;
            if (options.challenge.empty()) {
                error = "--challenge needs a code, not an empty text";
                return std::nullopt;
            }
        } else if (arg == "--size") {
            if (!value(text)) return std::nullopt;
            if (!ParseSize(text, options.width, options.height)) {
                error = "--size needs WIDTHxHEIGHT in pixels, not " + engine::Quoted(text);
                return std::nullopt;
            }
        } else if (arg == "--set") {
            if (!value(text)) return std::nullopt;
            const size_t equals = text.find('=');
            if (equals == std::string::npos || equals == 0) {
                error = "--set needs KEY=VALUE, not " + engine::Quoted(text);
                return std::nullopt;
            }
            options.settings[text.substr(0, equals)] = text.substr(equals + 1);
        } else {
            error = "unknown option " + engine::Quoted(arg);
            return std::nullopt;
        }
    }
    // Refused before the game makes its data folder, store and log for a run that cannot be.
    if ((options.headless || options.offscreen) && options.script.empty() && !options.showHelp) {
        error = "--headless and --offscreen need --script";
        return std::nullopt;
    }
    return options;
}

bool QuietTerminal(const GameOptions& options) { return options.quiet || (options.script.empty() && !options.verbose); }

std::string DataDirectory(const GameOptions& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/lineup";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/lineup";
    return ".lineup";
}

std::string GameFilesDirectory(std::string* looked) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path binary = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        if (looked) *looked = "nowhere: the game's own path is unknown (" + error.message() + ")";
        return {};
    }
    const fs::path folder = binary.parent_path();
    if (looked) looked->clear();
    for (const fs::path& candidate : {folder / LINEUP_DATA_FROM_BINARY, folder / "share" / "lineup"}) {
        const fs::path files = candidate.lexically_normal();
        if (fs::is_regular_file(files / "Scenes" / "Main.json", error)) return files.string();
        if (looked) *looked += (looked->empty() ? "" : ", ") + files.string();
    }
    return {};
}

std::string WindowIconFile(const std::string& gameFiles) {
    if (gameFiles.empty()) return {};
    std::error_code error;
    const auto icon =
        (std::filesystem::path(gameFiles) / "../icons/hicolor/scalable/apps/lineup.svg").lexically_normal();
    return std::filesystem::is_regular_file(icon, error) ? icon.string() : std::string();
}
