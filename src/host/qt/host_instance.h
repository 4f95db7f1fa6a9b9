// One running program per user, display and settings folder. The first start
// listens on a local socket named after "CQXInstanceLock", the user id and a
// hash of the display and the settings folder; a later start connects,
// hands over its open request (empty without a file) and ends. The first
// carries the request out as the shell's open command and brings its main
// window to the front.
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
    // first and listens. A failure to listen still runs as the first.
    explicit HostInstanceLock(const QString& name = DefaultName());
    ~HostInstanceLock() override;

    bool First() const { return first_; }
    // A later start: hands the command over and waits (at most the time)
    // until the first took it. True when it was taken.
    bool SendToFirst(const std::string& command, int timeoutMs = 5000);

    // The name for this user, display and settings folder.
    static QString NameFor(const QString& display, const QString& settingsFolder);
    // NameFor the application's display and the user's settings folder
    // (after the QGuiApplication exists).
    static QString DefaultName();

private:
    void Serve();

    std::string path_;  // the socket's file
    bool first_ = false;
    int listener_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

// What the first instance does with a request: an open command as the
// shell's, then its main window comes to the front.
void HostTakeInstanceRequest(const std::string& command);

}  // namespace tl
