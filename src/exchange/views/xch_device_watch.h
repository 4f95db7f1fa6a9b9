// How the Exchange window hears of handhelds plugged in over USB: the ones
// present when it opens, then arrivals and removals as they happen. The
// window hands each to its document, which makes or removes the item.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tl {

class DeviceWatch {
public:
    struct Device {
        std::uint32_t handle = 0;
        std::uint32_t notification = 0;
        std::string path;  // what the device back-end is made from
    };
    virtual ~DeviceWatch() = default;
    // The handhelds present now, each opened.
    virtual std::vector<Device> Present() = 0;
    // Gives up the watch of one device that went.
    virtual void Release(std::uint32_t notification) = 0;

    // Set by the window: a device that was opened after arriving, and a
    // device handle that was removed.
    std::function<void(const Device&)> onArrival;
    std::function<void(std::uint32_t handle)> onRemoval;
};

// While one of these lives (the link waiting for a handheld's bytes with
// the user interface still running), watches keep device arrivals and
// removals for later: the window must not make or drop a handheld then.
class XchDeviceChangeHold {
public:
    XchDeviceChangeHold();
    ~XchDeviceChangeHold();
    XchDeviceChangeHold(const XchDeviceChangeHold&) = delete;
    XchDeviceChangeHold& operator=(const XchDeviceChangeHold&) = delete;
};
bool XchDeviceChangesHeld();

// Makes the watch of a new window; none when unset (no device is offered).
using DeviceWatchMaker = std::function<std::unique_ptr<DeviceWatch>()>;
void XchSetDeviceWatchMaker(DeviceWatchMaker maker);
std::unique_ptr<DeviceWatch> XchMakeDeviceWatch();

}  // namespace tl
