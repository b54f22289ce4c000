#include "engine/PreferenceStore.h"

#include <climits>
#include <optional>
#include <set>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {
// A storage that refused writes at the start is asked again at most this often, in real
// seconds: a read-only folder is not to be opened at every one of a turn's saves.
constexpr double kTryAgainSeconds = 3;
// Saves that keep failing are told again after this many real seconds, not at every turn.
constexpr double kTellAgainSeconds = 60;

struct Store {
    std::unique_ptr<PreferenceStorage> storage;
    PreferenceValues values;
    std::set<std::string> dirty;    // written since the last save
    std::set<std::string> deleted;  // deleted since the last save
    bool deleteAll = false;
    int batches = 0;                          // open Batch scopes
    bool saveWanted = false;                  // a Save asked for inside them
    bool cannotWrite = false;                 // the storage refused writes at the start; the run plays from memory
    std::unique_ptr<StorageReopener> reopen;  // how to try it again, where the run may write over it
    PreferenceValues readAtOpen;              // what it held then: tried again, it must hold just that
    std::optional<double> lastTry;            // real time of the last try
    bool saveFailing = false;                 // the last save failed
    bool startedAfresh = false, toldStartedAfresh = false;
    bool cannotSaveWaits = false;       // a notice that saving fails waits for the player
    std::optional<double> toldFailing;  // real time the player was last told, while it keeps failing
};
Store& S() {
    static Store store;
    return store;
}

// Key for key the same values, compared kind by kind: the variant's own comparison may throw
// (for a variant left without a value), and a Batch ending in a save must throw nothing.
bool SameValues(const PreferenceValues& a, const PreferenceValues& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        const PreferenceValue &x = ia->second, &y = ib->second;
        if (ia->first != ib->first || x.index() != y.index()) return false;
        const auto* xi = std::get_if<int64_t>(&x);
        const auto* xf = std::get_if<float>(&x);
        const auto* xs = std::get_if<std::string>(&x);
        const bool same = xi   ? *xi == *std::get_if<int64_t>(&y)
                          : xf ? *xf == *std::get_if<float>(&y)
                               : xs && *xs == *std::get_if<std::string>(&y);
        if (!same) return false;
    }
    return true;
}

// Opens the storage that refused at the start, when it may be tried now. Once it opens, the
// next commit carries every value in memory in place of what the storage held: the run read
// that (or there was none), and has played on from it. A storage that holds something else
// by then was written meanwhile (by another copy of the game) and is left to that one.
bool TryAgain(Store& s) {
    if (!s.reopen) return false;
    const double now = Time::realtimeSinceStartup();
    if (s.lastTry && now >= *s.lastTry && now - *s.lastTry < kTryAgainSeconds) return false;
    s.lastTry = now;
    PreferenceValues stored;
    std::string why;
    std::unique_ptr<PreferenceStorage> storage = s.reopen->Reopen(stored, why);
    if (!storage) return false;
    s.reopen.reset();
    if (!SameValues(stored, s.readAtOpen)) {
        Log::Error(
            "preference store: the store was written by someone else since this run read it; "
            "this run's progress stays in memory, so as not to write over theirs");
        return false;
    }
    s.storage = std::move(storage);
    s.readAtOpen.clear();
    s.cannotWrite = false;
    s.deleteAll = true;
    s.deleted.clear();
    for (const auto& entry : s.values) s.dirty.insert(entry.first);
    Log::Info("preference store: the store can be written now; every value of this run goes into it");
    return true;
}

// A save failed: the player hears of it when the saves begin to fail, and again while they
// keep failing, every kTellAgainSeconds. A store that refused writes from the start was told
// at the start that the run plays from memory; that holds until a save goes through.
void SaveFailed(Store& s) {
    s.saveFailing = true;
    if (s.cannotSaveWaits || (s.cannotWrite && s.toldFailing)) return;
    const double now = Time::realtimeSinceStartup();
    if (s.toldFailing && now >= *s.toldFailing && now - *s.toldFailing < kTellAgainSeconds) return;
    s.cannotSaveWaits = true;
    PreferenceStore::OnNotice().Invoke();
}
}  // namespace

GameEvent<>& PreferenceStore::OnNotice() {
    static GameEvent<> raised;
    return raised;
}

bool PreferenceStore::Open(OpenedStorage opened) {
    Close();
    auto& s = S();
    s.storage = std::move(opened.storage);
    s.values = std::move(opened.values);
    s.startedAfresh = opened.startedAfresh;
    s.cannotWrite = opened.cannotWrite;
    s.saveFailing = opened.cannotWrite;  // its opening said so in the log
    s.cannotSaveWaits = opened.cannotWrite;
    if (s.cannotWrite && opened.reopen) {
        s.reopen = std::move(opened.reopen);
        s.readAtOpen = s.values;
    }
    return s.storage != nullptr;
}

void PreferenceStore::OpenInMemory() {
    Close();
    S() = Store{};
}

void PreferenceStore::Close() {
    auto& s = S();
    // The quit's save tries a storage that refused once more, however recently it was tried.
    s.lastTry.reset();
    if (s.storage || s.reopen) Save();
    s = Store{};
}

void PreferenceStore::Abandon() { S() = Store{}; }

bool PreferenceStore::IsPersistent() { return S().storage != nullptr; }

StoreNotice PreferenceStore::TakeNotice() {
    auto& s = S();
    if (s.startedAfresh && !s.toldStartedAfresh) {
        s.toldStartedAfresh = true;
        return StoreNotice::StartedAfresh;
    }
    if (s.cannotSaveWaits) {
        s.cannotSaveWaits = false;
        s.toldFailing = Time::realtimeSinceStartup();
        return StoreNotice::CannotSave;
    }
    return StoreNotice::None;
}

Saving PreferenceStore::SavingNow() {
    auto& s = S();
    if (s.cannotWrite) return Saving::MemoryOnly;
    return s.saveFailing ? Saving::Failing : Saving::Saved;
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
    if (!s.storage && !s.cannotWrite) {
        // Nothing to make durable in a memory-only store: the values are all there is.
        s.dirty.clear();
        s.deleted.clear();
        s.deleteAll = false;
        return true;
    }
    if (!s.storage && !TryAgain(s)) {
        SaveFailed(s);  // what the run has is kept in memory only
        return false;
    }
    if (!HasPendingWrites()) return true;
    std::string why;
    if (!s.storage->Commit({s.values, s.dirty, s.deleted, s.deleteAll}, why)) {
        // A full disk fails every save until room is made: logged once, not at every move.
        if (!s.saveFailing)
            Log::Error("preference store: save failed: " + why +
                       "; the changes stay in memory and every later save tries again");
        SaveFailed(s);
        return false;  // the writes stay pending for the next save
    }
    if (s.saveFailing) Log::Info("preference store: saving works again");
    s.saveFailing = false;
    s.cannotSaveWaits = false;
    s.toldFailing.reset();
    s.dirty.clear();
    s.deleted.clear();
    s.deleteAll = false;
    return true;
}

}  // namespace engine
