#include "engine/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/Quoted.h"

namespace engine {
namespace {
// The open log file, how many bytes it holds, and when it is moved aside.
struct LogFile {
    std::ofstream stream;
    std::string path;
    size_t bytes = 0;
    size_t maxBytes = Log::kFileLimit;
    int oldFiles = Log::kOldFiles;
    bool givenWay = false;  // it writes no lines while the disk is short of room
    Log::FreeSpaceProbe freeSpace;
};
LogFile& File() {
    static LogFile file;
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

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Opens the file for appending and counts what it already holds, so a run that starts on a
// full file moves it aside at its first line.
void Open(LogFile& file) {
    file.stream.clear();
    file.stream.open(file.path, std::ios::app);
    std::error_code failure;
    const auto size = std::filesystem::file_size(file.path, failure);
    file.bytes = failure ? 0 : static_cast<size_t>(size);
}

// lineup.log → lineup.log.1 → … → lineup.log.N, the oldest dropped; then a fresh lineup.log.
void Rotate(LogFile& file) {
    file.stream.close();
    std::error_code ignored;
    if (file.oldFiles <= 0) {
        std::filesystem::remove(file.path, ignored);
    } else {
        std::filesystem::remove(file.path + "." + std::to_string(file.oldFiles), ignored);
        for (int i = file.oldFiles - 1; i >= 1; --i)
            std::filesystem::rename(file.path + "." + std::to_string(i), file.path + "." + std::to_string(i + 1),
                                    ignored);
        std::filesystem::rename(file.path, file.path + ".1", ignored);
    }
    Open(file);
}

std::optional<uintmax_t> FreeSpace(const LogFile& file) {
    if (file.freeSpace) return file.freeSpace(file.path);
    std::error_code unknown;
    const auto space = std::filesystem::space(std::filesystem::path(file.path).parent_path(), unknown);
    if (unknown) return std::nullopt;
    return space.available;
}

// A line of the log's own about its file, written straight into it, as the others go.
void Note(LogFile& file, const std::string& text, bool warning) {
    if (warning || !Quiet()) std::fputs(text.c_str(), stderr);
    RecentText() += text;
    file.stream << text;
    file.stream.flush();
    file.bytes += text.size();
}

// Whether a line of this many bytes leaves the disk its room for the player's data, once
// the oldest files are dropped if need be. The log goes on again only with a margin to
// spare, so a disk at the edge does not stop and start it at every line.
bool RoomFor(LogFile& file, size_t bytes) {
    const uintmax_t needed = Log::kRoomLeftFree + bytes + (file.givenWay ? Log::kRoomLeftFree / 4 : 0);
    for (int old = file.oldFiles;; --old) {
        const std::optional<uintmax_t> free = FreeSpace(file);
        if (!free || *free >= needed) break;
        if (old < 1) {
            if (!file.givenWay)
                Note(file,
                     "W log: the disk is nearly full; the log writes no more lines, to leave the room to the "
                     "player's data\n",
                     true);
            file.givenWay = true;
            return false;
        }
        std::error_code ignored;
        std::filesystem::remove(file.path + "." + std::to_string(old), ignored);
    }
    if (file.givenWay) Note(file, "I log: the disk has room again; the log goes on\n", false);
    file.givenWay = false;
    return true;
}

void Append(LogFile& file, const std::string& text) {
    if (!file.stream.is_open() || !file.stream) return;
    if (!file.givenWay && file.bytes > 0 && file.bytes + text.size() > file.maxBytes) Rotate(file);
    if (!RoomFor(file, text.size())) return;
    file.stream << text;
    file.stream.flush();
    file.bytes += text.size();
}
}  // namespace

void Log::Info(std::string_view line) { Write(Level::Info, line); }
void Log::Warning(std::string_view line) { Write(Level::Warning, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }

void Log::OpenFile(const std::string& path) {
    CloseFile();
    File().path = path;
    Open(File());
    if (!File().stream) Write(Level::Warning, "cannot open log file " + path);
}

void Log::CloseFile() {
    LogFile& file = File();
    if (file.stream.is_open()) file.stream.close();
    file.path.clear();
    file.bytes = 0;
    file.givenWay = false;
}

void Log::SetFileLimits(size_t maxBytes, int oldFiles) {
    File().maxBytes = maxBytes;
    File().oldFiles = oldFiles;
}

void Log::SetFreeSpaceProbe(FreeSpaceProbe probe) { File().freeSpace = std::move(probe); }

void Log::SetQuiet(bool quiet) { Quiet() = quiet; }

std::string Log::Shorten(std::string_view text, size_t limit) {
    size_t characters = 0, cut = text.size();
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i])) continue;
        if (characters == limit) cut = i;
        ++characters;
    }
    if (characters <= limit) return std::string(text);
    return std::string(text.substr(0, cut)) + "… (" + std::to_string(characters - limit) + " more characters)";
}

const std::string& Log::Recent() { return RecentText(); }
void Log::ClearRecent() { RecentText().clear(); }

void Log::Write(Level level, std::string_view line) {
    const char* tag = level == Level::Info ? "I" : level == Level::Warning ? "W" : "E";
    // Written out, a control character cannot end the line early and forge the next one.
    const std::string text = std::string(tag) + " " + Shorten(EscapeControls(line), kLineLimit) + "\n";
    if (level != Level::Info || !Quiet()) std::fputs(text.c_str(), stderr);
    Append(File(), text);
    auto& recent = RecentText();
    if (recent.size() > kRecentLimit) recent.erase(0, recent.size() / 2);
    recent += text;
}

}  // namespace engine
