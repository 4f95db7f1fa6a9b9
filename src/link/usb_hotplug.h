// The system's word that a handheld was plugged in or pulled out, so the
// Exchange window need not keep asking the transport.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace tl {

// Calls changed on a thread of its own whenever a USB device with the ids
// arrives or leaves, until it is destroyed.
class LnkUsbHotplug {
public:
    virtual ~LnkUsbHotplug() = default;
};

// None when the ids are unset (0) or the system cannot tell of such changes;
// the caller then asks the transport now and then.
std::unique_ptr<LnkUsbHotplug> LnkWatchUsbHotplug(std::uint16_t vendorId, std::uint16_t productId,
                                                  std::function<void()> changed);
// With the ids of the settings.
std::unique_ptr<LnkUsbHotplug> LnkWatchUsbHotplug(std::function<void()> changed);

}  // namespace tl
