#pragma once
#include <istream>
#include <ostream>

class GameApp;

// Runs the game under a script, one command a line ('#' starts a comment). A bad line stops
// the run with its line number and the reason; the exit code is then non-zero.
class ScriptDriver {
public:
    explicit ScriptDriver(GameApp& app) : app_(app) {}
    int Run(std::istream& in, std::ostream& out, std::ostream& err);

private:
    bool Execute(const std::string& line, std::ostream& out, std::string& error, bool& quit);
    GameApp& app_;
};
