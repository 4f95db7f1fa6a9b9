// One running program per user and settings folder, whatever the display:
// two programs on one settings folder would save over each other's document.
// The first start holds a lock on a file in the settings folder (which says
// where it runs) and listens on a local socket named after
// "CQXInstanceLock", the user id and a hash of the settings folder; a later
// start connects, hands over its open request (empty without a file) and
// ends. The first answers with the display it runs on and whether it opens
// the file, then carries the request out as the shell's open command and
// brings its window to the front on that display. A later start that finds
// the lock held but cannot reach the socket (another temporary folder or
// machine) tells where the first runs.
//
// The socket is a plain Unix-domain socket watched by the event loop, so the
// start does not load the network module and its libraries for it.
#pragma once

#include <QObject>
#include <QString>
#include <string>

class QSocketNotifier;

namespace tl {

class HostInstanceLock final : public QObject {
public:
    // Connects to a running first instance; when there is none, becomes the
    // first and listens. A failure to listen still runs as the first. With a
    // lock file, a start that finds it locked by another program is not the
    // first either.
    explicit HostInstanceLock(const QString& name = DefaultName(), const QString& lockFile = {});
    ~HostInstanceLock() override;

    bool First() const { return first_; }
    // A later start: hands the command over and waits (at most the time)
    // until the first took it. True when it was taken.
    bool SendToFirst(const std::string& command, int timeoutMs = 5000);
    // What the first answered: the display it runs on (empty when it did
    // not say), and whether it opens the command's file (it does not while
    // its Exchange window is open).
    const std::string& FirstDisplay() const { return firstDisplay_; }
    bool FirstOpensFile() const { return firstOpens_; }

    // Where the first runs ("process 12 on host, display :0"), read from the
    // lock file by a later start; empty when unknown.
    const std::string& Holder() const { return holder_; }

    // The name for this user and settings folder.
    static QString NameFor(const QString& settingsFolder);
    // NameFor the user's settings folder (after the QGuiApplication exists).
    static QString DefaultName();
    // The lock file in the program's settings folder, which is made.
    static QString DefaultLockFile();

private:
    void Serve();
    // False when another program holds the lock file.
    bool TakeLockFile(const QString& lockFile);

    std::string path_;  // the socket's file
    bool first_ = false;
    int listener_ = -1;
    int lockFd_ = -1;
    bool lockedOut_ = false;  // another program holds the lock file
    std::string holder_;
    std::string display_;  // where this program runs, as the first
    std::string firstDisplay_;
    bool firstOpens_ = true;
    QSocketNotifier* notifier_ = nullptr;
};

// Where the program shows its windows: the display's name, else the
// platform's.
std::string HostDisplayName();

// What a later start says when the first took its request (on standard
// error): where the first runs and what became of the file.
std::string HostHandedOverText(const std::string& display, const std::string& file, bool opened);

// What the first instance does with a request: an open command as the
// shell's, then its window comes to the front (the Exchange window while it
// is open).
void HostTakeInstanceRequest(const std::string& command);
// Whether the first opens a request's file now: not while the Exchange
// window is open.
bool HostInstanceOpensFiles();

}  // namespace tl
