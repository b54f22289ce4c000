#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Plain log lines to stderr and, once opened, to a log file beside the player's data. The
// file stays small: a line is cut at kLineLimit characters, and a file that reaches its size
// limit becomes "lineup.log.1" (the older ones move up to ".2", ".3"; the oldest goes).
// A line stays one line: its control characters are written out (EscapeControls). A text
// from outside the game goes into a line through Quoted (engine/Quoted.h).
// The player's data comes first on a nearly full disk: the file leaves kRoomLeftFree bytes
// free, dropping its oldest files for a line, and while that is not enough writes no lines.
class Log {
public:
    enum class Level { Info, Warning, Error };

    static constexpr size_t kLineLimit = 2000;     // characters
    static constexpr size_t kQuoteLimit = 300;     // characters of a text from outside quoted in a line
    static constexpr size_t kFileLimit = 1 << 20;  // bytes
    static constexpr int kOldFiles = 3;
    static constexpr uintmax_t kRoomLeftFree = 256 * 1024;  // bytes, on the disk of the log file

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    static void OpenFile(const std::string& path);
    static void CloseFile();
    // Tests use tiny limits; the defaults are kFileLimit and kOldFiles.
    static void SetFileLimits(size_t maxBytes, int oldFiles);
    // Tests stand in for the disk: the bytes free on the disk of the file at this path (nothing:
    // unknown). An empty probe asks the file system again.
    using FreeSpaceProbe = std::function<std::optional<uintmax_t>(const std::string& path)>;
    static void SetFreeSpaceProbe(FreeSpaceProbe probe);
    // Quiet mode keeps info lines out of stderr (scripts and tests); warnings and errors still show.
    static void SetQuiet(bool quiet);

    // The first limit characters of text (UTF-8), then "… (N more characters)" when it is longer.
    static std::string Shorten(std::string_view text, size_t limit = kQuoteLimit);

    // Tests read what was logged since the last Clear.
    static const std::string& Recent();
    static void ClearRecent();

private:
    static void Write(Level level, std::string_view line);
};

}  // namespace engine
