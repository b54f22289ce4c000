#pragma once
#include <istream>
#include <ostream>
#include <string>

class GameApp;

// Runs the game under a script, one command a line ('#' starts a comment). A bad line stops
// the run with its line number and the reason; the exit code is then non-zero.
class ScriptDriver {
public:
    // What one command may ask for: a day of game time, and the wall clock moved by at most
    // a hundred years (and never out of the years 1 to 9999) at a time.
    static constexpr double kMaxWaitSeconds = 86400;
    static constexpr long kMaxFrames = 86400L * 60;
    static constexpr double kMaxClockHours = 100 * 365.25 * 24;
    // A realwait holds the script up on the wall clock, so at most a minute.
    static constexpr double kMaxRealWaitSeconds = 60;

    explicit ScriptDriver(GameApp& app) : app_(app) {}
    // Exit codes: 0 when the script ran to its end or to quit, 1 for a bad line or a script
    // that cannot be read to its end.
    int Run(std::istream& in, std::ostream& out, std::ostream& err);
    // Runs the script file at path ("-" reads standard input); 2 when it is a folder or
    // cannot be opened.
    int RunFile(const std::string& path, std::ostream& out, std::ostream& err);
    // One command line on a game that is already running (the page's `lineup.run`); false
    // with the reason in error for a bad line.
    bool RunCommand(const std::string& line, std::ostream& out, std::string& error) {
        bool quit = false;
        return Execute(line, out, error, quit);
    }

private:
    bool Execute(const std::string& line, std::ostream& out, std::string& error, bool& quit);
    GameApp& app_;
};
