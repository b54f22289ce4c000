#pragma once
// The disk under one folder, as the player's store sees it, with its troubles on cue: a
// SQLite file layer over the real one that, for the files in that folder, can refuse to
// open them for writing (a read-only folder) and holds the folder to a size, failing any
// write beyond it as a full disk does. While it lives it is SQLite's default file layer, so
// the store under test opens through it without knowing; files elsewhere pass untouched.
// The log asks it for the room left, so the log and the store share the one disk.
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "engine/Log.h"

class TestDisk {
public:
    static constexpr uintmax_t kUnlimited = std::numeric_limits<uintmax_t>::max();

    explicit TestDisk(std::filesystem::path folder) : folder_(std::filesystem::absolute(std::move(folder))) {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "lineup-test-disk";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        vfs_.xDelete = &Delete;
        vfs_.xAccess = &Access;
        vfs_.pNext = nullptr;
        sqlite3_vfs_register(&vfs_, 1);
        engine::Log::SetFreeSpaceProbe([this](const std::string&) { return std::optional<uintmax_t>(FreeBytes()); });
    }
    ~TestDisk() {
        engine::Log::SetFreeSpaceProbe({});
        sqlite3_vfs_unregister(&vfs_);
    }
    TestDisk(const TestDisk&) = delete;
    TestDisk& operator=(const TestDisk&) = delete;

    // The folder refuses to be written (as a read-only mount does), or takes writes again.
    void RefuseWrites(bool refuse) { refuseWrites_ = refuse; }
    // The disk holds this many bytes in all; kUnlimited for a disk with room to spare.
    void SetSize(uintmax_t bytes) { size_ = bytes; }
    // No file grows by a byte, whatever others give back; MakeRoom() gives the room back.
    void Fill() { full_ = true; }
    void MakeRoom() {
        full_ = false;
        size_ = kUnlimited;
    }

    uintmax_t UsedBytes() const {
        uintmax_t used = 0;
        std::error_code failed;
        for (auto& entry : std::filesystem::directory_iterator(folder_, failed))
            if (entry.is_regular_file(failed)) used += entry.file_size(failed);
        return used;
    }
    uintmax_t FreeBytes() const {
        const uintmax_t used = UsedBytes();
        if (full_) return 0;
        return size_ == kUnlimited ? size_ : size_ > used ? size_ - used : 0;
    }
    // The most the folder held at any write the store made, and how many writes were refused.
    uintmax_t MostUsed() const { return mostUsed_; }
    int RefusedWrites() const { return refused_; }
    // How often a store file in the folder was opened to be written.
    int OpensForWriting() const { return opensForWriting_; }

private:
    // A file of ours: SQLite's own file follows it in the same allocation.
    struct File {
        sqlite3_file base;
        TestDisk* disk;
        bool watched;  // it lies in the folder
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static TestDisk& Of(sqlite3_vfs* vfs) { return *static_cast<TestDisk*>(vfs->pAppData); }
    static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }

    bool Watches(const char* name) const {
        if (!name) return false;
        const std::filesystem::path path = std::filesystem::absolute(name).lexically_normal();
        return path.parent_path() == folder_.lexically_normal();
    }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        TestDisk& disk = Of(vfs);
        File& ours = Of(file);
        ours.disk = &disk;
        ours.watched = disk.Watches(name);
        if (ours.watched && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE)) ++disk.opensForWriting_;
        if (ours.watched && disk.refuseWrites_ && (flags & SQLITE_OPEN_READWRITE)) {
            // As SQLite does where the file system refuses it: open for reading only, if at all.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int rc = disk.real_->xOpen(disk.real_, name, ours.Real(), flags, outFlags);
        ours.base.pMethods = rc == SQLITE_OK ? &kMethods : nullptr;
        return rc;
    }
    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
        TestDisk& disk = Of(vfs);
        if (disk.refuseWrites_ && disk.Watches(name)) return SQLITE_IOERR_DELETE;
        return disk.real_->xDelete(disk.real_, name, syncDir);
    }
    static int Access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
        TestDisk& disk = Of(vfs);
        const int rc = disk.real_->xAccess(disk.real_, name, flags, result);
        if (rc == SQLITE_OK && flags == SQLITE_ACCESS_READWRITE && disk.refuseWrites_ && disk.Watches(name))
            *result = 0;
        return rc;
    }

    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        File& ours = Of(file);
        sqlite3_file* real = ours.Real();
        if (ours.watched) {
            TestDisk& disk = *ours.disk;
            sqlite3_int64 size = 0;
            real->pMethods->xFileSize(real, &size);
            const sqlite3_int64 end = offset + amount;
            const uintmax_t growth = end > size ? static_cast<uintmax_t>(end - size) : 0;
            const uintmax_t used = disk.UsedBytes();
            const bool noRoom = growth > 0 && (disk.full_ || (disk.size_ != kUnlimited && used + growth > disk.size_));
            if (disk.refuseWrites_ || noRoom) {
                ++disk.refused_;
                return disk.refuseWrites_ ? SQLITE_READONLY : SQLITE_FULL;
            }
            disk.mostUsed_ = std::max(disk.mostUsed_, used + growth);
        }
        return real->pMethods->xWrite(real, data, amount, offset);
    }

    // Everything else goes straight to SQLite's own file.
    static int Close(sqlite3_file* f) { return Of(f).Real()->pMethods->xClose(Of(f).Real()); }
    static int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return Of(f).Real()->pMethods->xRead(Of(f).Real(), data, amount, offset);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        return Of(f).Real()->pMethods->xTruncate(Of(f).Real(), size);
    }
    static int Sync(sqlite3_file* f, int flags) { return Of(f).Real()->pMethods->xSync(Of(f).Real(), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return Of(f).Real()->pMethods->xFileSize(Of(f).Real(), size);
    }
    static int Lock(sqlite3_file* f, int level) { return Of(f).Real()->pMethods->xLock(Of(f).Real(), level); }
    static int Unlock(sqlite3_file* f, int level) { return Of(f).Real()->pMethods->xUnlock(Of(f).Real(), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Of(f).Real()->pMethods->xCheckReservedLock(Of(f).Real(), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Of(f).Real()->pMethods->xFileControl(Of(f).Real(), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Of(f).Real()->pMethods->xSectorSize(Of(f).Real()); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Of(f).Real()->pMethods->xDeviceCharacteristics(Of(f).Real());
    }
    static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return Of(f).Real()->pMethods->xShmMap(Of(f).Real(), region, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return Of(f).Real()->pMethods->xShmLock(Of(f).Real(), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { Of(f).Real()->pMethods->xShmBarrier(Of(f).Real()); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
        return Of(f).Real()->pMethods->xShmUnmap(Of(f).Real(), deleteFlag);
    }
    // No memory-mapped pages: every write then comes through Write.
    static int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        return SQLITE_OK;
    }
    static int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    static inline const sqlite3_io_methods kMethods = {3,
                                                       &Close,
                                                       &Read,
                                                       &Write,
                                                       &Truncate,
                                                       &Sync,
                                                       &FileSize,
                                                       &Lock,
                                                       &Unlock,
                                                       &CheckReservedLock,
                                                       &FileControl,
                                                       &SectorSize,
                                                       &DeviceCharacteristics,
                                                       &ShmMap,
                                                       &ShmLock,
                                                       &ShmBarrier,
                                                       &ShmUnmap,
                                                       &Fetch,
                                                       &Unfetch};

    std::filesystem::path folder_;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    bool refuseWrites_ = false;
    bool full_ = false;
    uintmax_t size_ = kUnlimited;
    uintmax_t mostUsed_ = 0;
    int refused_ = 0;
    int opensForWriting_ = 0;
};
