// The port to a handheld on USB. While it is open a read thread and a write
// thread talk to the device; the user-interface thread exchanges byte strings
// with them through two single-producer, single-consumer queues, each with an
// auto-reset event, and the open flag is read and written under a lock.
#pragma once

#include <memory>

#include "link/link_port.h"
#include "link/link_timing.h"

namespace tl {

class LinkWaiter;
class LnkHost;

class CUsbPort final : public CLinkPort {
public:
    // Adopts the device (null: Open looks for one). The transport, clock,
    // waiter, host and timing are the link state's at this moment.
    explicit CUsbPort(LinkDeviceHandle device);
    // Closes the port.
    ~CUsbPort() override;
    CUsbPort(const CUsbPort&) = delete;
    CUsbPort& operator=(const CUsbPort&) = delete;

    // Looks for a device unless one is held (none: false after the open
    // pause), opens it, pauses, and starts the two threads.
    bool Open() override;
    // Stops the threads, waiting a while for them (the write thread first
    // sends what was queued), and lets go of the device.
    bool Close() override;
    bool IsOpen() override;
    bool Settings() override;
    bool Peek(std::uint8_t* byte, std::uint32_t timeoutMs, bool noPump) override;
    bool Read(std::uint8_t* buffer, std::size_t count, std::uint32_t timeoutMs) override;
    bool Write(const std::uint8_t* data, std::size_t count) override;

    // What the port shares with its threads while open; each opening makes a
    // new one, so threads of an earlier opening never touch a later one.
    struct Core;

private:
    bool Receive(std::uint8_t* buffer, std::size_t count, std::uint32_t timeoutMs, bool consume,
                 bool noPump);

    std::shared_ptr<LinkTransport> transport_;
    LinkClock& clock_;
    LinkWaiter* waiter_;
    LnkHost& host_;
    LinkTiming timing_;
    LinkDeviceHandle device_;
    std::shared_ptr<Core> core_;
};

}  // namespace tl
