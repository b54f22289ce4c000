#include "engine/Log.h"

#include <cstdio>
#include <fstream>

namespace engine {
namespace {
std::ofstream& File() {
    static std::ofstream file;
    return file;
}
bool& Quiet() {
    static bool quiet = false;
    return quiet;
}
std::string& RecentText() {
    static std::string text;
    return text;
}
// Keeps the in-memory tail bounded so a long bot run cannot grow it without end.
constexpr size_t kRecentLimit = 256 * 1024;
}  // namespace

void Log::Info(std::string_view line) { Write(Level::Info, line); }
void Log::Warning(std::string_view line) { Write(Level::Warning, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }

void Log::OpenFile(const std::string& path) {
    if (File().is_open()) File().close();
    File().clear();
    File().open(path, std::ios::app);
    if (!File()) Write(Level::Warning, "cannot open log file " + path);
}

void Log::SetQuiet(bool quiet) { Quiet() = quiet; }

const std::string& Log::Recent() { return RecentText(); }
void Log::ClearRecent() { RecentText().clear(); }

void Log::Write(Level level, std::string_view line) {
    const char* tag = level == Level::Info ? "I" : level == Level::Warning ? "W" : "E";
    std::string text = std::string(tag) + " " + std::string(line) + "\n";
    if (level != Level::Info || !Quiet()) std::fputs(text.c_str(), stderr);
    if (File()) {
        File() << text;
        File().flush();
    }
    auto& recent = RecentText();
    if (recent.size() > kRecentLimit) recent.erase(0, recent.size() / 2);
    recent += text;
}

}  // namespace engine
