#include "engine/PreferenceStore.h"

#include <sqlite3.h>

#include <climits>
#include <set>

#include "engine/Log.h"
#include "engine/PreferenceFile.h"

namespace engine {
namespace {
using preference_file::kFloat;
using preference_file::kInt;
using preference_file::kText;

struct Store {
    sqlite3* db = nullptr;
    preference_file::Values values;
    std::set<std::string> dirty;    // written since the last save
    std::set<std::string> deleted;  // deleted since the last save
    bool deleteAll = false;
    int batches = 0;          // open Batch scopes
    bool saveWanted = false;  // a Save asked for inside them
    bool cannotWrite = false;  // a file that refuses writes, for the whole run
    bool saveFailing = false;  // the last save failed
    bool startedAfresh = false, toldStartedAfresh = false;
    bool toldCannotSave = false;
    // Prepared once per open file: a round saves after every move.
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* put = nullptr;
};
Store& S() {
    static Store store;
    return store;
}

// Save reports its own failure once, with the reason SQLite gives.
bool Run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool Prepared(sqlite3* db, sqlite3_stmt*& statement, const char* sql) {
    return statement || sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK;
}

// The file closes only once no statement is left open on it.
void CloseFile(Store& s) {
    sqlite3_finalize(s.del);
    sqlite3_finalize(s.put);
    s.del = s.put = nullptr;
    sqlite3_close(s.db);
}
}  // namespace

bool PreferenceStore::Open(const std::string& file) {
    Close();
    auto& s = S();
    const preference_file::Opened opened = preference_file::Open(file, s.values);
    s.db = opened.db;
    s.startedAfresh = opened.startedAfresh;
    s.cannotWrite = opened.cannotWrite;
    return s.db != nullptr;
}

void PreferenceStore::OpenInMemory() {
    Close();
    S() = Store{};
}

void PreferenceStore::Close() {
    auto& s = S();
    if (s.db) {
        Save();
        CloseFile(s);
    }
    s = Store{};
}

void PreferenceStore::Abandon() {
    auto& s = S();
    if (s.db) CloseFile(s);
    s = Store{};
}

bool PreferenceStore::IsPersistent() { return S().db != nullptr; }

StoreNotice PreferenceStore::TakeNotice() {
    auto& s = S();
    if (s.startedAfresh && !s.toldStartedAfresh) {
        s.toldStartedAfresh = true;
        return StoreNotice::StartedAfresh;
    }
    if ((s.cannotWrite || s.saveFailing) && !s.toldCannotSave) {
        s.toldCannotSave = true;
        return StoreNotice::CannotSave;
    }
    return StoreNotice::None;
}

void PreferenceStore::Write(const std::string& key, Value value) {
    auto& s = S();
    // The same value again leaves nothing to save: a key that is deleted or never saved is
    // not among the values, and one that waits for its save is still dirty.
    if (auto it = s.values.find(key); it != s.values.end() && it->second == value) return;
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

void PreferenceStore::SetInt(const std::string& key, int value) { Write(key, int64_t{value}); }
void PreferenceStore::SetInt64(const std::string& key, int64_t value) { Write(key, value); }
void PreferenceStore::SetFloat(const std::string& key, float value) { Write(key, value); }
void PreferenceStore::SetString(const std::string& key, const std::string& value) { Write(key, value); }

int64_t PreferenceStore::GetInt64(const std::string& key, int64_t defaultValue) {
    auto value = Read(key);
    if (!value) return defaultValue;
    if (auto* i = std::get_if<int64_t>(&*value)) return *i;
    Log::Warning("preference " + key + " is not an integer; reading the default");
    return defaultValue;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) {
    const int64_t value = GetInt64(key, defaultValue);
    if (value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
    const int nearest = value < 0 ? INT_MIN : INT_MAX;
    Log::Warning("preference " + key + " holds " + std::to_string(value) + ", beyond 32 bits; reading " +
                 std::to_string(nearest));
    return nearest;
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
        return !s.cannotWrite;
    }
    if (!HasPendingWrites()) return true;
    bool ok = Run(s.db, "BEGIN IMMEDIATE");
    if (ok && s.deleteAll) ok = Run(s.db, "DELETE FROM prefs");
    ok = ok && Prepared(s.db, s.del, "DELETE FROM prefs WHERE key = ?1");
    ok = ok && Prepared(s.db, s.put, "INSERT OR REPLACE INTO prefs (key, kind, ival, fval, sval) VALUES (?1, ?2, ?3, ?4, ?5)");
    sqlite3_stmt* del = s.del;
    sqlite3_stmt* put = s.put;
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
        if (auto* i = std::get_if<int64_t>(&it->second)) {
            sqlite3_bind_int(put, 2, kInt);
            sqlite3_bind_int64(put, 3, *i);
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
    // The statements stay prepared; their bound texts are let go.
    if (del) sqlite3_clear_bindings(del);
    if (put) sqlite3_clear_bindings(put);
    if (!ok || !Run(s.db, "COMMIT")) {
        // A full disk fails every save until room is made: said once, not at every move.
        if (!s.saveFailing)
            Log::Error(std::string("preference store: save failed: ") + sqlite3_errmsg(s.db) +
                       "; the changes stay in memory and every later save tries again");
        s.saveFailing = true;
        Run(s.db, "ROLLBACK");
        return false;  // the writes stay pending for the next save
    }
    if (s.saveFailing) Log::Info("preference store: saving works again");
    s.saveFailing = false;
    s.dirty.clear();
    s.deleted.clear();
    s.deleteAll = false;
    return true;
}

}  // namespace engine
