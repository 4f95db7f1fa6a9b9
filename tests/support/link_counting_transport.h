// Wraps a transport and counts the bytes its devices hand to the reader, so a
// test can tell when everything the other end sent is with the port.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

#include "platform/link_transport.h"

namespace tl::test {

class CountingLinkTransport final : public LinkTransport {
public:
    explicit CountingLinkTransport(std::shared_ptr<LinkTransport> inner)
        : inner_(std::move(inner)) {}

    std::optional<std::string> Enumerate() override { return inner_->Enumerate(); }
    LinkDeviceHandle Open(const std::string& path) override {
        LinkDeviceHandle device = inner_->Open(path);
        if (!device) return nullptr;
        return std::make_shared<Device>(std::move(device), counts_);
    }

    // All of sent bytes were read, and the reader came back for more (so it
    // has queued them).
    bool HandedOver(std::size_t sent) const {
        return !counts_->outstanding && counts_->handed >= sent;
    }

private:
    struct Counts {
        std::atomic<std::size_t> handed{0};
        std::atomic<bool> outstanding{false};
    };
    class Device final : public LinkDevice {
    public:
        Device(LinkDeviceHandle inner, std::shared_ptr<Counts> counts)
            : inner_(std::move(inner)), counts_(std::move(counts)) {}
        LinkIoResult Read(std::uint8_t* buffer, std::size_t capacity) override {
            counts_->outstanding = false;
            const LinkIoResult r = inner_->Read(buffer, capacity);
            if (r.status == LinkIo::kOk && r.count) {
                counts_->outstanding = true;
                counts_->handed += r.count;
            }
            return r;
        }
        LinkIoResult Write(const std::uint8_t* data, std::size_t count) override {
            return inner_->Write(data, count);
        }

    private:
        LinkDeviceHandle inner_;
        std::shared_ptr<Counts> counts_;
    };

    std::shared_ptr<LinkTransport> inner_;
    std::shared_ptr<Counts> counts_ = std::make_shared<Counts>();
};

}  // namespace tl::test
