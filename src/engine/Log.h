#pragma once
#include <string>
#include <string_view>

namespace engine {

// Plain log lines to stderr and, once opened, to a log file beside the player's data.
class Log {
public:
    enum class Level { Info, Warning, Error };

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    static void OpenFile(const std::string& path);
    // Quiet mode keeps info lines out of stderr (scripts and tests); warnings and errors still show.
    static void SetQuiet(bool quiet);

    // Tests read what was logged since the last Clear.
    static const std::string& Recent();
    static void ClearRecent();

private:
    static void Write(Level level, std::string_view line);
};

}  // namespace engine
