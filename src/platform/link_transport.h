// The byte link to a handheld on USB.
//
// The link library of the handheld's maker has no counterpart here; the port
// reaches the device through this small interface instead: find a device,
// open it, and move bytes with short time-outs. The port's read thread and
// write thread use one opened device at the same time, one reading and one
// writing, so implementations allow exactly that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tl {

// What one read or write did: moved count bytes (0 is allowed), found nothing
// to do yet (try again), or found the device gone (no later call succeeds).
enum class LinkIo { kOk, kAgain, kGone };

struct LinkIoResult {
    LinkIo status = LinkIo::kAgain;
    std::size_t count = 0;
};

// The most a read asks for and a write hands over in one call.
inline constexpr std::size_t kLinkReadChunk = 4096;
inline constexpr std::size_t kLinkWriteChunk = 1024;

// One opened device. Every holder of the handle keeps it open; the last one
// to let go closes it.
class LinkDevice {
public:
    virtual ~LinkDevice() = default;
    // Up to capacity bytes, waiting a short while for the first.
    virtual LinkIoResult Read(std::uint8_t* buffer, std::size_t capacity) = 0;
    // Up to count bytes (count at most kLinkWriteChunk).
    virtual LinkIoResult Write(const std::uint8_t* data, std::size_t count) = 0;
};

using LinkDeviceHandle = std::shared_ptr<LinkDevice>;

class LinkTransport {
public:
    virtual ~LinkTransport() = default;
    // The path of a connected handheld, or none.
    virtual std::optional<std::string> Enumerate() = 0;
    // The device at a path Enumerate gave; null when it cannot be opened.
    virtual LinkDeviceHandle Open(const std::string& path) = 0;
};

// Handhelds on USB through libusb, recognised by vendor and product id; with
// either id 0 no device is recognised.
std::shared_ptr<LinkTransport> MakeUsbLinkTransport(std::uint16_t vendorId,
                                                    std::uint16_t productId);

// The far end of a connected stream socket (one end of a socketpair) stands
// for the device; the transport owns the descriptor. Reads wait up to pollMs
// for bytes (nothing: kAgain); end of stream or a socket error is kGone.
std::shared_ptr<LinkTransport> MakeSocketLinkTransport(int fd, std::uint32_t pollMs = 20);

}  // namespace tl
