// What the handheld mode's windows need of the Exchange library: the side
// pane's tree of the running virtual handheld and the Exchange document that
// the Transfer and Show assistant works through. Start-up fills both from
// the Exchange library; while one is empty, its command is greyed.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace tl {

// A connected handheld whose data can be read, as one event.
class HostTransferEvent {
public:
    virtual ~HostTransferEvent() = default;
    // The file name (without ".vtl") of the document made of it; a name that
    // stays inside its folder.
    virtual std::string DocumentName() = 0;
    // Ends the event: the handheld is let go.
    virtual void End() = 0;
};

// The Exchange document of the assistant with its device watch: arrivals of
// handhelds become connections, which are handed to the listener once the
// handheld's data is there; removals drop them.
class HostTransferSession {
public:
    using Listener = std::function<void(HostTransferEvent&)>;
    virtual ~HostTransferSession() = default;
    // Replaces any earlier listener.
    virtual void Listen(Listener listener) = 0;
    // Looks for the PC folder at that path in the document's PC tree and
    // loads its children; false when the tree does not hold it.
    virtual bool OpenFolder(const std::string& folder) = 0;
    // Deletes the folder's item of that file name, when it holds one.
    virtual void DeleteFromFolder(const std::string& folder, const std::string& fileName) = 0;
    // Copies all the handheld's data into the folder as a virtual handheld
    // document named DocumentName() + ".vtl"; false when that failed.
    virtual bool CopyIntoFolder(HostTransferEvent& event, const std::string& folder) = 0;
};

struct HostExchangeHooks {
    // The side pane's view of the running virtual handheld, made as a child
    // of the parent; its window title is the pane's caption. Deleting it
    // ends everything it made.
    std::function<QWidget*(QWidget* parent)> makeSidePane;
    // A new Exchange document for the assistant.
    std::function<std::unique_ptr<HostTransferSession>()> makeTransferSession;
};

HostExchangeHooks& HostExchangeHooksOf();
void HostSetExchangeHooks(HostExchangeHooks hooks);
// Both empty again.
void HostResetExchangeHooks();

// The real ones, on the Exchange library (start-up installs them).
HostExchangeHooks HostExchangeLibraryHooks();

}  // namespace tl
