#include "app/ScriptDriver.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

#include "app/GameApp.h"
#include "app/GameControl.h"
#include "app/QuitSignal.h"
#include "app/ScriptLines.h"
#include "app/StateDump.h"
#include "engine/Clock.h"
#include "engine/ParseNumber.h"
#include "engine/Platform.h"
#include "engine/Quoted.h"
#include "engine/Scene.h"

namespace {
// A whole number; one too large for a long reads as the largest (or smallest) long, so that
// the range check names the limit instead of calling it no number.
std::optional<long> ParseWhole(const std::string& text) {
    return engine::ParseNumber<long>(text, {.clampToRange = true});
}
std::string Whole(double value) { return std::to_string(std::lround(value)); }

// The wall clock moved by hours must stay a date the game can write and read back.
bool ClockCanMove(double hours) {
    static const int64_t latest = engine::DateTime::FromCivil(9999, 12, 31, 23, 59, 59).TotalSeconds();
    const int64_t moved =
        engine::Clock::Now().TotalSeconds() + static_cast<int64_t>(hours * 3600.0);  // as AdvanceHours
    return moved >= 0 && moved <= latest;
}
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}
}  // namespace

int ScriptDriver::Run(std::istream& in, std::ostream& out, std::ostream& err) {
    app_.Step();  // the first frame: every screen has started
    ScriptLines lines(in);
    std::string line;
    long number = 0;
    for (ScriptLines::Read read; !QuitSignalled() && (read = lines.Next(line)) != ScriptLines::Read::End;) {
        ++number;
        if (read == ScriptLines::Read::TooLong) {
            err << "script line " << number << ": longer than " << ScriptLines::kLongestLine
                << " bytes without a line end; the script is read no further" << std::endl;
            return 1;
        }
        const size_t hash = line.find('#');
        const std::string command = Trim(hash == std::string::npos ? line : line.substr(0, hash));
        if (command.empty()) continue;
        std::string error;
        bool quit = false;
        if (!Execute(command, out, error, quit)) {
            // The reason may repeat words of the line: written out, neither can steer the terminal.
            err << "script line " << number << ": " << engine::EscapeControls(error) << "\n  "
                << engine::Quoted(command) << std::endl;
            return 1;
        }
        out.flush();
        if (quit || app_.scene().quitRequested()) return 0;
    }
    if (QuitSignalled()) return 0;  // the caller shuts down, saving as on a quit
    if (in.bad()) {
        err << "script line " << number + 1 << ": the script cannot be read further" << std::endl;
        return 1;
    }
    return 0;
}

int ScriptDriver::RunFile(const std::string& path, std::ostream& out, std::ostream& err) {
    if (path == "-") return Run(std::cin, out, err);
    std::error_code failure;
    if (std::filesystem::is_directory(path, failure)) {
        err << "lineup: the script " << path << " is a folder; --script needs a file" << std::endl;
        return 2;
    }
    std::ifstream file(path);
    if (!file) {
        err << "lineup: cannot read the script " << path << ": " << std::generic_category().message(errno) << std::endl;
        return 2;
    }
    return Run(file, out, err);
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
    if (verb == "key" && rest == "Backspace") {
        scene.EraseText();
        scene.Frame(1.0f / 60.0f);
        return true;
    }
    if (verb == "type") {
        if (rest.empty()) return error = "type needs the text to type", false;
        scene.TypeText(rest);
        scene.Frame(1.0f / 60.0f);
        return true;
    }
    if (verb == "key") {
        const auto key = engine::KeyFromName(rest);
        if (!key) return error = "key needs one of " + std::string(engine::KeyNames()) + ", Backspace", false;
        scene.PressKey(*key);
        scene.Frame(1.0f / 60.0f);
        return true;
    }
    if (verb == "cell") {
        std::istringstream numbers(rest);
        std::string xText, yText, extra;
        numbers >> xText >> yText >> extra;
        const std::optional<long> x = ParseWhole(xText), y = ParseWhole(yText);
        if (!x || !y || !extra.empty()) return error = "cell needs a column and a row, as whole numbers", false;
        if (*x < INT_MIN || *x > INT_MAX || *y < INT_MIN || *y > INT_MAX)
            return error = "the board has no cell (" + xText + ", " + yText + ")", false;
        return GameControl::TapCell(scene, static_cast<int>(*x), static_cast<int>(*y), error);
    }
    if (verb == "wait") {
        const double seconds = engine::ParseNumber<double>(rest).value_or(-1);
        if (seconds < 0) return error = "wait needs a number of seconds", false;
        if (seconds > kMaxWaitSeconds)
            return error = "wait: at most " + Whole(kMaxWaitSeconds) + " seconds (a day of game time)", false;
        GameControl::Advance(scene, seconds);
        return true;
    }
    if (verb == "frames") {
        const long count = ParseWhole(rest).value_or(-1);
        if (count < 0) return error = "frames needs a whole number", false;
        if (count > kMaxFrames)
            return error = "frames: at most " + std::to_string(kMaxFrames) + " (a day of game time)", false;
        GameControl::Frames(scene, static_cast<int>(count));
        return true;
    }
    if (verb == "realwait") {
        const double seconds = engine::ParseNumber<double>(rest).value_or(-1);
        if (seconds < 0) return error = "realwait needs a number of seconds", false;
        if (seconds > kMaxRealWaitSeconds)
            return error = "realwait: at most " + Whole(kMaxRealWaitSeconds) + " seconds", false;
        // Frames paced by the wall clock: work on other threads (the remote-parameter fetch)
        // gets the time it would have in play, and its answer is taken up as it arrives.
        const auto frame = std::chrono::duration<double>(1.0 / 60);
        auto due = std::chrono::steady_clock::now();
        for (long count = std::lround(seconds * 60); count > 0 && !QuitSignalled(); --count) {
            due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
            std::this_thread::sleep_until(due);
            GameControl::Frames(scene, 1);
        }
        return true;
    }
    if (verb == "host") {
        std::istringstream parts(rest);
        std::string method, argument;
        parts >> method;
        std::getline(parts, argument);
        argument = Trim(argument);
        if (method.empty()) return error = "host needs a method name", false;
        if (!GameControl::HostCall(scene, method, argument))
            return error = "the game has no host method " + method, false;
        return true;
    }
    if (verb == "clock") {
        const std::optional<double> parsed = engine::ParseNumber<double>(rest);
        if (!parsed) return error = "clock needs a signed number of hours", false;
        const double hours = *parsed;
        if (std::fabs(hours) > kMaxClockHours)
            return error = "clock: at most " + Whole(kMaxClockHours) + " hours (a hundred years) either way", false;
        if (!ClockCanMove(hours)) return error = "clock: the wall clock would leave the years 1 to 9999", false;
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
