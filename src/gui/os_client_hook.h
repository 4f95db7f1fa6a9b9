// Input handlers: objects that the running application keeps to receive work
// outside its windows' own handlers, and a handler that runs several.
#pragma once

#include <cstdint>
#include <functional>

namespace tl {

class OsClientHook {
public:
    OsClientHook() = default;
    // Unhooks the object from the running application that holds it.
    virtual ~OsClientHook();
    OsClientHook(const OsClientHook&) = delete;
    OsClientHook& operator=(const OsClientHook&) = delete;

    virtual void Run() = 0;
    // True: the application does not delete the handler when it drops it.
    virtual bool KeepAlive() { return true; }
    // Runs when the application drops the handler.
    virtual void Finish() {}
    // Becomes the running application's input handler (nothing without one).
    virtual void OsSetInputHandlerToApp();
};

// Runs its handlers in turn, the other way round at each run. It owns the
// handlers that do not stay alive by themselves.
class OsClientHookList : public OsClientHook {
public:
    OsClientHookList() = default;
    // Deletes the handlers that do not stay alive.
    ~OsClientHookList() override;

    // Runs every handler from the newest, then reverses the order. A list
    // that was the application's handler is installed again afterwards, so a
    // handler installed meanwhile is replaced.
    void Run() override;
    // While it runs: the application keeps it when it replaces it.
    bool KeepAlive() override { return busy_ != 0; }
    // Reverses the list, then finishes every handler in that order and
    // deletes those that do not stay alive; the list ends empty. During a run this waits for the
    // run's end, and is dropped when the list is the application's handler again.
    void Finish() override;

    // Puts the handler first; when no node can be had it is deleted.
    void Add(OsClientHook* handler);
    int Count() const;
    // Calls the function on every handler, newest first.
    void ForEach(const std::function<void(const OsClientHook&)>& visit) const;
    bool Busy() const { return busy_ != 0; }

private:
    struct Node {
        OsClientHook* handler;
        Node* next;
    };

    Node* head_ = nullptr;
    uint8_t busy_ = 0;
    bool finishPending_ = false;
};

}  // namespace tl
