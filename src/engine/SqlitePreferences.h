#pragma once
#include <string>

#include "engine/PreferenceStorage.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The desktop's storage: one SQLite file, each save one transaction.
class SqlitePreferences : public PreferenceStorage {
public:
    // Opens (or creates) the store in this file; see preference_file::Open for what a damaged
    // or read-only file comes to.
    static OpenedStorage OpenFile(const std::string& file);

    explicit SqlitePreferences(sqlite3* db) : db_(db) {}
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    bool Commit(const PreferenceChanges& changes, std::string& why) override;

private:
    sqlite3* db_;
    // Prepared on the first save, kept for the file's life.
    sqlite3_stmt* del_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
};

}  // namespace engine
