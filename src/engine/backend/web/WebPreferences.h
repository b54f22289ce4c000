#pragma once
#include <string>

#include "engine/PreferenceStorage.h"

namespace engine::web {

// The browser's storage: the whole store as one JSON text under one key, so a save replaces
// all of it in one step or, refused (private mode, quota), leaves it as it was. The page keeps
// the text in local storage and, durable on disk at once, in IndexedDB (backend.js).
class WebPreferences : public PreferenceStorage {
public:
    // Reads what the page stored under key. A text that is no store of ours is kept under
    // "<key>.damaged-YYYYMMDD-HHMMSS" and a fresh store begins; a browser that refuses local storage
    // leaves the game playing from memory.
    static OpenedStorage Open(const std::string& key);

    explicit WebPreferences(std::string key) : key_(std::move(key)) {}
    bool Commit(const PreferenceChanges& changes, std::string& why) override;

private:
    std::string key_;
};

}  // namespace engine::web
