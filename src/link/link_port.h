// The byte stream to a handheld, with time-outs. A link session owns one
// port; packets read from it and write to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/link_transport.h"

namespace tl {

class CLinkPort {
public:
    virtual ~CLinkPort() = default;
    // True when the port is open afterwards.
    virtual bool Open() = 0;
    virtual bool Close() = 0;
    virtual bool IsOpen() = 0;
    // The port's settings dialog.
    virtual bool Settings() = 0;
    // Waits up to timeoutMs for one byte and copies it without taking it;
    // with noPump the wait dispatches no window messages.
    virtual bool Peek(std::uint8_t* byte, std::uint32_t timeoutMs, bool noPump) = 0;
    // Waits for and takes exactly count bytes, each wait up to timeoutMs,
    // without dispatching messages. Bytes taken by a read that fails are lost.
    virtual bool Read(std::uint8_t* buffer, std::size_t count, std::uint32_t timeoutMs) = 0;
    // Queues the bytes for sending.
    virtual bool Write(const std::uint8_t* data, std::size_t count) = 0;
};

// Does nothing. It succeeds at everything but IsOpen and the two reads: no
// byte ever arrives, and a read that reported one would leave its caller a
// buffer it never filled.
class CStubPort final : public CLinkPort {
public:
    bool Open() override { return true; }
    bool Close() override { return true; }
    bool IsOpen() override { return false; }
    bool Settings() override { return true; }
    bool Peek(std::uint8_t*, std::uint32_t, bool) override { return false; }
    bool Read(std::uint8_t*, std::size_t count, std::uint32_t) override { return count == 0; }
    bool Write(const std::uint8_t*, std::size_t) override { return true; }
};

// A port by name (exact case): "USB" a USB port that adopts the device (null:
// none yet, Open looks for one), "SERIAL" a stub port, anything else none.
std::shared_ptr<CLinkPort> LnkCreatePort(const std::string& name, LinkDeviceHandle device);

}  // namespace tl
