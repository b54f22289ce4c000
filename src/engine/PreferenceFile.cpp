#include "engine/PreferenceFile.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace engine::preference_file {
namespace {
namespace fs = std::filesystem;

// Why a file could not be used as a writable store.
struct Trouble {
    enum What { None, Damaged, Unwritable, Held } what = None;
    std::string why;
};

// SQLite tells a damaged file from one it may not touch, and one that another connection
// holds, by the error's primary code; every other failure (read-only, cannot open, I/O, a
// full disk) leaves the file as it is.
Trouble FromCode(sqlite3* db, int rc) {
    const std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return {Trouble::Damaged, why};
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return {Trouble::Held, why};
    return {Trouble::Unwritable, why};
}

Trouble Exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? Trouble{} : FromCode(db, rc);
}

// The first row's first column of a query; the step's result code in rc.
std::optional<std::string> FirstText(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return std::nullopt;
    rc = sqlite3_step(stmt);
    std::optional<std::string> text;
    if (rc == SQLITE_ROW) {
        const auto* column = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        text = column ? column : "";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return text;
}

// The b-trees are whole. Quick for a store this small, and it finds a truncated file that
// opening alone would not notice until some later read.
Trouble CheckIntact(sqlite3* db) {
    int rc = SQLITE_OK;
    const auto answer = FirstText(db, "PRAGMA quick_check", rc);
    if (rc != SQLITE_OK) return FromCode(db, rc);
    if (answer != "ok") return {Trouble::Damaged, "the integrity check says " + answer.value_or("nothing")};
    return {};
}

// Our table with our columns, or a file with no table yet (fresh), where ours is to be made.
// A file with other tables belongs to something else and is not written over.
Trouble CheckSchema(sqlite3* db, bool& fresh) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db, "SELECT key, kind, ival, fval, sval FROM prefs", -1, &stmt, nullptr);
    sqlite3_finalize(stmt);
    fresh = false;
    if (rc == SQLITE_OK) return {};
    if ((rc & 0xff) != SQLITE_ERROR) return FromCode(db, rc);
    const std::string why = sqlite3_errmsg(db);
    int countRc = SQLITE_OK;
    const auto tables = FirstText(db, "SELECT count(*) FROM sqlite_master", countRc);
    if (countRc != SQLITE_OK) return FromCode(db, countRc);
    if (tables != "0") return {Trouble::Damaged, "it is laid out for something else: " + why};
    fresh = true;
    return {};
}

Trouble LoadAll(sqlite3* db, Values& values) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, ival, fval, sval FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return FromCode(db, rc);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (!keyText) continue;
        const std::string key = keyText;
        const int kind = sqlite3_column_int(stmt, 1);
        if (kind == kInt && sqlite3_column_type(stmt, 2) == SQLITE_INTEGER) {
            values[key] = static_cast<int64_t>(sqlite3_column_int64(stmt, 2));
        } else if (kind == kFloat) {
            values[key] = static_cast<float>(sqlite3_column_double(stmt, 3));
        } else {
            // An integer row without an integer in it (edited by hand) reads as the text it
            // holds, so asking for a number gives the default and says why.
            const int column = kind == kInt ? 2 : 4;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            values[key] = std::string(text ? text : "");
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? Trouble{} : FromCode(db, rc);
}

Trouble OpenWritable(const std::string& file, sqlite3*& db, Values& values) {
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return FromCode(db, rc);
    if (sqlite3_db_readonly(db, "main") == 1) return {Trouble::Unwritable, "the file is read-only"};
    sqlite3_busy_timeout(db, 2000);
    // The game is its store's only user: holding the lock spares a lock call per save.
    if (Trouble trouble = Exec(db, "PRAGMA locking_mode=EXCLUSIVE"); trouble.what != Trouble::None) return trouble;
    // Checked before anything is written, so a file that is not ours stays as it was.
    bool fresh = false;
    if (Trouble trouble = CheckIntact(db); trouble.what != Trouble::None) return trouble;
    if (Trouble trouble = CheckSchema(db, fresh); trouble.what != Trouble::None) return trouble;
    // Write-ahead logging: a committed save is in the log before Save returns, so it survives
    // the game being killed at any moment, and a save costs no wait for the disk. The log is
    // folded back into the file once it holds 16 pages (64 KiB) and cut back to 64 KiB then,
    // instead of SQLite's 4 MB: the data is about 12 KiB, and a small disk must take it all.
    for (const char* setup : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA wal_autocheckpoint=16",
                              "PRAGMA journal_size_limit=65536"})
        if (Trouble trouble = Exec(db, setup); trouble.what != Trouble::None) return trouble;
    if (fresh) {
        Trouble made = Exec(
            db, "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ival INTEGER, fval REAL, sval TEXT)");
        if (made.what != Trouble::None) return made;
    }
    return LoadAll(db, values);
}

void CloseDb(sqlite3*& db) {
    sqlite3_close(db);
    db = nullptr;
}

std::string Stamp() { return Clock::Now().ToFileStamp(); }

// Renames the file and its log files aside under one free name; the new name, or nothing
// when the file cannot be moved.
std::optional<std::string> MoveAside(const std::string& file) {
    std::error_code failed;
    std::string aside = file + ".damaged-" + Stamp();
    for (int again = 2; fs::exists(aside, failed); ++again)
        aside = file + ".damaged-" + Stamp() + "-" + std::to_string(again);
    fs::rename(file, aside, failed);
    if (failed) {
        Log::Error("preference store: cannot move " + file + " aside: " + failed.message());
        return std::nullopt;
    }
    for (const char* companion : {"-wal", "-shm"}) {
        if (!fs::exists(file + companion, failed)) continue;
        fs::rename(file + companion, aside + companion, failed);
        if (failed) Log::Warning("preference store: cannot move " + file + companion + " aside: " + failed.message());
    }
    return aside;
}

std::string FileUri(const std::string& file) {
    std::string uri = "file:";
    for (char c : fs::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Reads a store that may not be written. SQLite cannot open a write-ahead store read-only
// unless it may create its index file, so the file is read as immutable; when a log of
// recent saves lies beside it, both are copied to the temporary folder and read there,
// so those saves are not missed.
bool LoadReadOnly(const std::string& file, Values& values) {
    std::error_code failed;
    if (!fs::is_regular_file(file, failed)) return false;
    sqlite3* db = nullptr;
    fs::path copy;
    std::string opened = FileUri(file);
    int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    if (fs::exists(file + "-wal", failed)) {
        const fs::path temporary = fs::temp_directory_path(failed);
        if (!failed) copy = temporary / ("lineup-store-" + std::to_string(getpid()));
        const fs::path dbCopy = copy / "preferences.sqlite";
        if (!failed) fs::remove_all(copy, failed);
        if (!failed) fs::create_directories(copy, failed);
        if (!failed) fs::copy_file(file, dbCopy, failed);
        if (!failed) fs::copy_file(file + "-wal", dbCopy.string() + "-wal", failed);
        if (failed) {
            Log::Warning("preference store: cannot copy " + file + " to read its recent saves: " + failed.message());
        } else {
            opened = dbCopy.string();
            flags = SQLITE_OPEN_READWRITE;
        }
    }
    bool read = sqlite3_open_v2(opened.c_str(), &db, flags, nullptr) == SQLITE_OK;
    if (read) {
        const Trouble trouble = LoadAll(db, values);
        read = trouble.what == Trouble::None;
        if (!read) Log::Error("preference store: cannot read " + file + ": " + trouble.why);
    }
    CloseDb(db);
    if (!copy.empty()) fs::remove_all(copy, failed);
    return read;
}

// No store at all, or one created and never written: the run knows all it holds.
bool NothingStored(const std::string& file) {
    std::error_code failed;
    return !fs::exists(file, failed) || fs::file_size(file, failed) == 0;
}

}  // namespace

Opened Open(const std::string& file, Values& values) {
    Opened result;
    sqlite3* db = nullptr;
    Trouble trouble = OpenWritable(file, db, values);
    if (trouble.what == Trouble::Damaged) {
        CloseDb(db);
        values.clear();
        if (auto aside = MoveAside(file)) {
            Log::Error("preference store: " + file + " is damaged (" + trouble.why + "); it is kept as " + *aside +
                       " and a fresh store begins");
            result.startedAfresh = true;
            trouble = OpenWritable(file, db, values);
        }
    }
    if (trouble.what != Trouble::None) {
        CloseDb(db);
        values.clear();
        const bool read = LoadReadOnly(file, values);
        result.mayWriteLater = trouble.what == Trouble::Unwritable && (read || NothingStored(file));
        Log::Error("preference store: cannot write " + file + " (" + trouble.why + "); " +
                   (read ? "its values are read, and " : "") + "this run keeps its progress in memory" +
                   (result.mayWriteLater ? ", saving it there once the file can be written" : " only"));
        result.cannotWrite = true;
        return result;
    }
    result.db = db;
    return result;
}

sqlite3* OpenAgain(const std::string& file, Values& values, std::string& why) {
    sqlite3* db = nullptr;
    const Trouble trouble = OpenWritable(file, db, values);
    if (trouble.what == Trouble::None) return db;
    why = trouble.why;
    CloseDb(db);
    values.clear();
    return nullptr;
}

}  // namespace engine::preference_file
