#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

// The player's key-value store. A write is visible in memory at once; Save() makes every
// pending write durable in one committed transaction, so a crash after a save loses nothing.
class PreferenceStore {
public:
    // Opens (or creates) the store in this file. When the file cannot be opened the store
    // still works in memory and says so in the log.
    static bool Open(const std::string& file);
    static void OpenInMemory();
    static void Close();  // saves first
    static bool IsPersistent();

    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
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
    using Value = std::variant<int, float, std::string>;
    static void Write(const std::string& key, Value value);
    static std::optional<Value> Read(const std::string& key);
};

}  // namespace engine
