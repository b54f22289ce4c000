#include "engine/PreferenceStore.h"

#include <sqlite3.h>

#include "engine/Log.h"

namespace engine {
namespace {
// Kinds as stored in the table's "kind" column.
enum Kind { kInt = 0, kFloat = 1, kText = 2 };

struct Store {
    sqlite3* db = nullptr;
    std::map<std::string, std::variant<int, float, std::string>> values;
    std::set<std::string> dirty;    // written since the last save
    std::set<std::string> deleted;  // deleted since the last save
    bool deleteAll = false;
    int batches = 0;          // open Batch scopes
    bool saveWanted = false;  // a Save asked for inside them
};
Store& S() {
    static Store store;
    return store;
}

bool Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    Log::Error(std::string("preference store: ") + (error ? error : "unknown error") + " in " + sql);
    sqlite3_free(error);
    return false;
}

void LoadAll() {
    auto& s = S();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(s.db, "SELECT key, kind, ival, fval, sval FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) return;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (!keyText) continue;
        std::string key = keyText;
        switch (sqlite3_column_int(stmt, 1)) {
            case kInt: s.values[key] = sqlite3_column_int(stmt, 2); break;
            case kFloat: s.values[key] = static_cast<float>(sqlite3_column_double(stmt, 3)); break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 4));
                s.values[key] = std::string(text ? text : "");
            }
        }
    }
    sqlite3_finalize(stmt);
}
}  // namespace

bool PreferenceStore::Open(const std::string& file) {
    Close();
    auto& s = S();
    if (sqlite3_open(file.c_str(), &s.db) != SQLITE_OK) {
        Log::Error("preference store: cannot open " + file + ": " + (s.db ? sqlite3_errmsg(s.db) : "") +
                   "; this run keeps its data in memory only");
        sqlite3_close(s.db);
        s.db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(s.db, 2000);
    // Write-ahead logging: a committed save is in the log before Save returns, so it survives
    // the game being killed at any moment, and a save costs no wait for the disk.
    // The game is its store's only user: holding the lock spares a lock call per save.
    Exec(s.db, "PRAGMA locking_mode=EXCLUSIVE");
    Exec(s.db, "PRAGMA journal_mode=WAL");
    Exec(s.db, "PRAGMA synchronous=NORMAL");
    if (!Exec(s.db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                    "ival INTEGER, fval REAL, sval TEXT)")) {
        sqlite3_close(s.db);
        s.db = nullptr;
        return false;
    }
    LoadAll();
    return true;
}

void PreferenceStore::OpenInMemory() {
    Close();
    S() = Store{};
}

void PreferenceStore::Close() {
    auto& s = S();
    if (s.db) {
        Save();
        sqlite3_close(s.db);
    }
    s = Store{};
}

bool PreferenceStore::IsPersistent() { return S().db != nullptr; }

void PreferenceStore::Write(const std::string& key, Value value) {
    auto& s = S();
    s.values[key] = std::move(value);
    s.dirty.insert(key);
    s.deleted.erase(key);
}

std::optional<PreferenceStore::Value> PreferenceStore::Read(const std::string& key) {
    auto& values = S().values;
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

void PreferenceStore::SetInt(const std::string& key, int value) { Write(key, value); }
void PreferenceStore::SetFloat(const std::string& key, float value) { Write(key, value); }
void PreferenceStore::SetString(const std::string& key, const std::string& value) { Write(key, value); }

int PreferenceStore::GetInt(const std::string& key, int defaultValue) {
    auto value = Read(key);
    if (!value) return defaultValue;
    if (auto* i = std::get_if<int>(&*value)) return *i;
    Log::Warning("preference " + key + " is not an integer; reading the default");
    return defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) {
    auto value = Read(key);
    if (!value) return defaultValue;
    if (auto* f = std::get_if<float>(&*value)) return *f;
    Log::Warning("preference " + key + " is not a number; reading the default");
    return defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
    auto value = Read(key);
    if (!value) return defaultValue;
    if (auto* text = std::get_if<std::string>(&*value)) return *text;
    Log::Warning("preference " + key + " is not a text; reading the default");
    return defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) { return S().values.count(key) > 0; }

void PreferenceStore::DeleteKey(const std::string& key) {
    auto& s = S();
    s.values.erase(key);
    s.dirty.erase(key);
    s.deleted.insert(key);
}

void PreferenceStore::DeleteAll() {
    auto& s = S();
    s.values.clear();
    s.dirty.clear();
    s.deleted.clear();
    s.deleteAll = true;
}

bool PreferenceStore::HasPendingWrites() {
    auto& s = S();
    return s.deleteAll || !s.dirty.empty() || !s.deleted.empty();
}

PreferenceStore::Batch::Batch() { ++S().batches; }

PreferenceStore::Batch::~Batch() {
    auto& s = S();
    if (s.batches > 0) --s.batches;  // the store may have been closed inside the scope
    if (s.batches > 0 || !s.saveWanted) return;
    s.saveWanted = false;
    Save();
}

bool PreferenceStore::Save() {
    auto& s = S();
    if (s.batches > 0) {
        s.saveWanted = true;
        return true;
    }
    if (!s.db) {
        // Nothing to make durable in a memory-only store: the values are all there is.
        s.dirty.clear();
        s.deleted.clear();
        s.deleteAll = false;
        return true;
    }
    if (!HasPendingWrites()) return true;
    if (!Exec(s.db, "BEGIN IMMEDIATE")) return false;
    bool ok = true;
    if (s.deleteAll) ok = Exec(s.db, "DELETE FROM prefs");
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* put = nullptr;
    ok = ok && sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?1", -1, &del, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(s.db,
                                  "INSERT OR REPLACE INTO prefs (key, kind, ival, fval, sval) VALUES (?1, ?2, ?3, ?4, ?5)",
                                  -1, &put, nullptr) == SQLITE_OK;
    for (auto& key : s.deleted) {
        if (!ok) break;
        sqlite3_bind_text(del, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(del) == SQLITE_DONE;
        sqlite3_reset(del);
    }
    for (auto& key : s.dirty) {
        if (!ok) break;
        auto it = s.values.find(key);
        if (it == s.values.end()) continue;
        sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_null(put, 3);
        sqlite3_bind_null(put, 4);
        sqlite3_bind_null(put, 5);
        if (auto* i = std::get_if<int>(&it->second)) {
            sqlite3_bind_int(put, 2, kInt);
            sqlite3_bind_int(put, 3, *i);
        } else if (auto* f = std::get_if<float>(&it->second)) {
            sqlite3_bind_int(put, 2, kFloat);
            sqlite3_bind_double(put, 4, *f);
        } else {
            sqlite3_bind_int(put, 2, kText);
            sqlite3_bind_text(put, 5, std::get<std::string>(it->second).c_str(), -1, SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(put) == SQLITE_DONE;
        sqlite3_reset(put);
    }
    sqlite3_finalize(del);
    sqlite3_finalize(put);
    if (!ok || !Exec(s.db, "COMMIT")) {
        Log::Error(std::string("preference store: save failed: ") + sqlite3_errmsg(s.db));
        Exec(s.db, "ROLLBACK");
        return false;  // the writes stay pending for the next save
    }
    s.dirty.clear();
    s.deleted.clear();
    s.deleteAll = false;
    return true;
}

}  // namespace engine
