#include "app/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "app/GameControl.h"
#include "app/StateDump.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "engine/backend/sdl/SdlPlatform.h"

namespace {
bool ParseDouble(const std::string& text, double& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}
bool ParseInt(const std::string& text, long& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}
}  // namespace

int ScriptDriver::Run(std::istream& in, std::ostream& out, std::ostream& err) {
    app_.Step();  // the first frame: every screen has started
    std::string line;
    long number = 0;
    while (std::getline(in, line)) {
        ++number;
        const size_t hash = line.find('#');
        const std::string command = Trim(hash == std::string::npos ? line : line.substr(0, hash));
        if (command.empty()) continue;
        std::string error;
        bool quit = false;
        if (!Execute(command, out, error, quit)) {
            err << "script line " << number << ": " << error << "\n  " << command << std::endl;
            return 1;
        }
        out.flush();
        if (quit || app_.scene().quitRequested()) break;
    }
    return 0;
}

bool ScriptDriver::Execute(const std::string& line, std::ostream& out, std::string& error, bool& quit) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    std::string rest;
    std::getline(words, rest);
    rest = Trim(rest);
    engine::Scene& scene = app_.scene();

    if (verb == "tap") {
        if (rest.empty()) return error = "tap needs a node path", false;
        return GameControl::Tap(scene, rest, error);
    }
    if (verb == "cell") {
        std::istringstream numbers(rest);
        std::string xText, yText, extra;
        numbers >> xText >> yText >> extra;
        long x = 0, y = 0;
        if (!ParseInt(xText, x) || !ParseInt(yText, y) || !extra.empty())
            return error = "cell needs a column and a row, as whole numbers", false;
        return GameControl::TapCell(scene, static_cast<int>(x), static_cast<int>(y), error);
    }
    if (verb == "wait") {
        double seconds = 0;
        if (!ParseDouble(rest, seconds) || seconds < 0) return error = "wait needs a number of seconds", false;
        GameControl::Advance(scene, seconds);
        return true;
    }
    if (verb == "frames") {
        long count = 0;
        if (!ParseInt(rest, count) || count < 0) return error = "frames needs a whole number", false;
        GameControl::Frames(scene, static_cast<int>(count));
        return true;
    }
    if (verb == "host") {
        std::istringstream parts(rest);
        std::string method, argument;
        parts >> method;
        std::getline(parts, argument);
        argument = Trim(argument);
        if (method.empty()) return error = "host needs a method name", false;
        if (!GameControl::HostCall(scene, method, argument)) return error = "the game has no host method " + method, false;
        return true;
    }
    if (verb == "clock") {
        double hours = 0;
        if (!ParseDouble(rest, hours)) return error = "clock needs a signed number of hours", false;
        engine::Clock::AdvanceHours(hours);
        return true;
    }
    if (verb == "dump") {
        out << DumpState(scene).dump() << "\n";
        return true;
    }
    if (verb == "screenshot") {
        if (rest.empty()) return error = "screenshot needs a file name", false;
        auto* platform = app_.platform();
        if (!platform) return error = "screenshot needs a window or --offscreen", false;
        platform->Present(scene);
        if (!platform->Screenshot(rest)) return error = "cannot write " + rest, false;
        return true;
    }
    if (verb == "quit") {
        quit = true;
        return true;
    }
    error = "unknown command '" + verb + "'";
    return false;
}
