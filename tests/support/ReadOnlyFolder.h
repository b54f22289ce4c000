#pragma once
// Makes a folder refuse writes for as long as it lives. Root passes every permission check,
// so there the folder is mounted read-only in a mount namespace of this test process alone;
// anyone else loses the write permission of the folder and of the files in it.
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        namespace fs = std::filesystem;
        if (geteuid() != 0) {
            for (auto& entry : fs::directory_iterator(folder_)) fs::permissions(entry.path(), fs::perms::owner_read);
            fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
            how_ = "folder and files without write permission";
            return;
        }
        if (!OwnMountNamespace() || mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) != 0) return;
        mounted_ = true;
        if (mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0)
            how_ = "folder mounted read-only";
    }
    ~ReadOnlyFolder() {
        std::error_code ignored;
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
        for (auto& entry : std::filesystem::directory_iterator(folder_, ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ignored);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Empty when this machine allows no way to refuse writes; else how it was done.
    const std::string& how() const { return how_; }

    static bool OwnMountNamespace() {
        static const bool ok =
            unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        return ok;
    }

private:
    std::filesystem::path folder_;
    std::string how_;
    bool mounted_ = false;
};
