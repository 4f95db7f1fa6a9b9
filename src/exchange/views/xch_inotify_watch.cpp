#include "exchange/views/xch_inotify_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "exchange/xch_paths.h"

namespace tl {

namespace {

constexpr std::uint32_t kTreeEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                      IN_CLOSE_WRITE | IN_ONLYDIR | IN_DONT_FOLLOW;
// The home folder's own renames show only in the folder that holds it.
constexpr std::uint32_t kParentEvents = IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR | IN_DONT_FOLLOW;

// The path with the old folder's part replaced by the new folder.
bool Repoint(std::string& path, const std::string& from, const std::string& to) {
    if (path == from) {
        path = to;
        return true;
    }
    if (path.size() > from.size() && path.compare(0, from.size(), from) == 0 &&
        path[from.size()] == '/') {
        path = to + path.substr(from.size());
        return true;
    }
    return false;
}

}  // namespace

XchInotifyWatch::XchInotifyWatch() = default;

XchInotifyWatch::~XchInotifyWatch() {
    Stop();
}

void XchInotifyWatch::Stop() {
    notifier_.reset();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    folders_.clear();
    moves_.clear();
    parentWatch_ = -1;
}

bool XchInotifyWatch::Watch(const std::string& folder) {
    Stop();
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return false;
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return false;
    root_ = folder;
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
    AddTree(root_);
    const std::string parent = XchParentPath(root_);
    if (!parent.empty()) parentWatch_ = inotify_add_watch(fd_, parent.c_str(), kParentEvents);
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ReadEvents(); });
    return true;
}

void XchInotifyWatch::AddTree(const std::string& folder) {
    const int wd = inotify_add_watch(fd_, folder.c_str(), kTreeEvents);
    if (wd < 0) return;
    folders_[wd] = folder;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        if (it->is_directory(typeError) && !it->is_symlink(typeError)) AddTree(it->path().string());
    }
}

void XchInotifyWatch::Report(int event, const std::string& path, const std::string& newPath) {
    if (onChange) onChange(XchFolderChange{event, path, newPath});
}

void XchInotifyWatch::ReadEvents() {
    if (fd_ < 0) return;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got <= 0) break;
        std::size_t at = 0;
        const auto size = static_cast<std::size_t>(got);
        while (at + sizeof(inotify_event) <= size) {
            inotify_event header;
            std::memcpy(&header, buffer + at, sizeof header);
            const std::size_t next = at + sizeof header + header.len;
            if (next > size) break;
            std::string name;
            if (header.len)
                name.assign(buffer + at + sizeof header,
                            ::strnlen(buffer + at + sizeof header, header.len));
            at = next;
            HandleEvent(header.wd, header.mask, header.cookie, name);
        }
    }
    FlushPendingMoves();
}

void XchInotifyWatch::HandleEvent(int wd, std::uint32_t mask, std::uint32_t cookie,
                                  const std::string& name) {
    if (mask & IN_IGNORED) {
        folders_.erase(wd);
        return;
    }
    const bool folder = mask & IN_ISDIR;
    if (wd == parentWatch_) {
        // Only the home folder's own rename matters there.
        const std::string parent = XchParentPath(root_);
        if ((mask & IN_MOVED_FROM) && name == XchLastComponent(root_)) {
            moves_[cookie] = PendingMove{root_, true};
        } else if (mask & IN_MOVED_TO) {
            const auto pending = moves_.find(cookie);
            if (pending == moves_.end()) return;
            const std::string to = XchJoinPath(parent, name);
            moves_.erase(pending);
            RepointFolders(root_, to);
            const std::string from = root_;
            root_ = to;
            Report(kXchShellRenameFolder, from, to);
        }
        return;
    }
    const auto found = folders_.find(wd);
    if (found == folders_.end() || name.empty()) return;
    const std::string path = XchJoinPath(found->second, name);
    if (mask & IN_CREATE) {
        if (folder) AddTree(path);
        Report(folder ? kXchShellMakeFolder : kXchShellCreate, path);
    } else if (mask & IN_DELETE) {
        Report(folder ? kXchShellRemoveFolder : kXchShellDelete, path);
    } else if (mask & IN_CLOSE_WRITE) {
        Report(kXchShellUpdateItem, path);
    } else if (mask & IN_MOVED_FROM) {
        moves_[cookie] = PendingMove{path, folder};
    } else if (mask & IN_MOVED_TO) {
        const auto pending = moves_.find(cookie);
        if (pending == moves_.end()) {
            // Moved in from outside the watch: new here.
            if (folder) AddTree(path);
            Report(folder ? kXchShellMakeFolder : kXchShellCreate, path);
            return;
        }
        const std::string from = pending->second.path;
        moves_.erase(pending);
        if (folder) RepointFolders(from, path);
        Report(folder ? kXchShellRenameFolder : kXchShellRenameItem, from, path);
    }
}

void XchInotifyWatch::RepointFolders(const std::string& from, const std::string& to) {
    for (auto& [wd, path] : folders_) Repoint(path, from, to);
}

void XchInotifyWatch::FlushPendingMoves() {
    // A half without its partner left the watched folders.
    const auto moves = std::move(moves_);
    moves_.clear();
    for (const auto& [cookie, move] : moves)
        if (move.path != root_)
            Report(move.folder ? kXchShellRemoveFolder : kXchShellDelete, move.path);
}

}  // namespace tl
