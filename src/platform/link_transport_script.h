// An in-memory stand-in for a handheld on the link, for tests and the fuzz
// targets: reads hand over chosen chunks one by one, writes are recorded, a
// handler may answer each write, and the device can be unplugged.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/link_transport.h"

namespace tl {

class ScriptedLinkTransport final : public LinkTransport {
public:
    using Bytes = std::vector<std::uint8_t>;
    using WriteHandler = std::function<void(const Bytes&)>;

    // A read with nothing to hand over waits up to readWaitMs for a chunk.
    explicit ScriptedLinkTransport(std::uint32_t readWaitMs = 2);

    // Enumerate finds a device while one is present (at first it is).
    void SetPresent(bool present);
    // One read hands over this chunk (a read asking for less takes the rest
    // next time).
    void Deliver(Bytes chunk);
    // Every later read and write reports the device gone.
    void Unplug();
    // Called on the writing thread with the bytes of each write; it may
    // Deliver an answer.
    void SetWriteHandler(WriteHandler handler);

    // The writes in the order they came, and all their bytes together.
    std::vector<Bytes> Writes() const;
    Bytes Written() const;
    int Opens() const;
    // How many threads have read from the device.
    std::size_t ReaderThreads() const;
    // Every chunk was handed over and the reader has come back for more, so
    // whatever it had is with its consumer.
    bool Drained() const;

    std::optional<std::string> Enumerate() override;
    LinkDeviceHandle Open(const std::string& path) override;

    struct Shared;  // with the devices it opened

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace tl
