// The home folder's watch on inotify: every folder below it is watched, a
// rename's two halves are paired by their cookie, and the events are read
// on the user-interface thread when the descriptor is ready.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "exchange/xch_user_services.h"

class QSocketNotifier;

namespace tl {

class XchInotifyWatch final : public FolderWatch {
public:
    XchInotifyWatch();
    ~XchInotifyWatch() override;
    bool Watch(const std::string& folder) override;
    void Stop() override;
    // Reads and reports what is waiting (also called by the notifier).
    void ReadEvents();
    // Ends renames whose second half never came (moved out of the watch).
    void FlushPendingMoves();

private:
    void AddTree(const std::string& folder);
    void HandleEvent(int wd, std::uint32_t mask, std::uint32_t cookie, const std::string& name);
    void RepointFolders(const std::string& from, const std::string& to);
    void Report(int event, const std::string& path, const std::string& newPath = {});

    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::map<int, std::string> folders_;  // watch descriptor -> folder path
    std::string root_;
    int parentWatch_ = -1;
    // The first half of a rename, by cookie: the old path and whether it was a folder.
    struct PendingMove {
        std::string path;
        bool folder = false;
    };
    std::map<std::uint32_t, PendingMove> moves_;
};

}  // namespace tl
