#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/GameEvent.h"
#include "engine/PreferenceStorage.h"

namespace engine {

// What the player should hear about the store: that it began afresh, once a run; that saving
// fails, when it begins to fail and again while it keeps failing, at most once a minute (a
// store that refused writes from the start is told once, until a save goes through).
enum class StoreNotice {
    None,
    StartedAfresh,  // the file was damaged: it was kept aside and a fresh store began
    CannotSave,     // the file cannot be written (read-only, disk full): progress stays in memory
};

// How the saves go, as far as the last one tells.
enum class Saving {
    Saved,       // the last save reached the storage (or the store lives in memory by design)
    Failing,     // the last save failed: its changes wait in memory for the next one
    MemoryOnly,  // the storage refused writes from the start; the run plays from memory
};

// The player's key-value store. A write is visible in memory at once; Save() makes every
// pending write durable in one committed transaction, so a crash after a save loses nothing.
class PreferenceStore {
public:
    // Opens (or creates) the store in this file; false when it cannot be written. A damaged
    // file is moved aside and a fresh store begun; a file that cannot be written is read as
    // far as it can be and the store then works in memory, trying the file again at a save
    // now and then and at Close: once it takes writes, every value in memory goes into it.
    // Each says so in the log and leaves a notice for the player.
    static bool Open(const std::string& file);
    // Takes over an opened storage and the values it held; false when it cannot be written.
    static bool Open(OpenedStorage opened);
    static void OpenInMemory();
    static void Close();  // saves first, trying a file that refused writes once more
    // Closes without saving, as a crash would: the writes not yet saved are gone.
    static void Abandon();
    static bool IsPersistent();
    // The notice the player has not been given yet, handed out once.
    static StoreNotice TakeNotice();
    // Raised when a save that failed leaves a notice for the player: whoever shows notices
    // connects to it, with itself as the owner, and takes the notice with TakeNotice, over
    // whatever is on the screen. The store is the process's one store, so its signal is the
    // class's; it outlives every Open and Close.
    static GameEvent<>& OnNotice();
    static Saving SavingNow();

    static void SetInt(const std::string& key, int value);
    // A stored value beyond 32 bits reads as the nearest 32-bit value, with a warning.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt64(const std::string& key, int64_t value);
    static int64_t GetInt64(const std::string& key, int64_t defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Commits the pending writes; false when they could not be made durable. They then stay
    // pending, and the next save tries again.
    static bool Save();

    static bool HasPendingWrites();

    // Gathers the saves asked for while it lives into one transaction, committed when it
    // ends: several keys that belong together (a saved round) land together or not at all.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

private:
    using Value = PreferenceValue;
    static void Write(const std::string& key, Value value);
    static std::optional<Value> Read(const std::string& key);
};

}  // namespace engine
