// The device watch of the program: the link's USB transport asked for a
// connected handheld whenever the system tells of a USB device coming or
// going (and every ten seconds in case it does not), else once a second. A path that appears is an arrival, one that is
// gone a removal.
#pragma once

#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "exchange/views/xch_device_watch.h"

namespace tl {

class LinkTransport;

class CUsbDeviceWatch final : public DeviceWatch {
public:
    // Gives the transport to look through at each look (the link's current
    // one in the program); the link library comes after this one.
    using TransportSource = std::function<std::shared_ptr<LinkTransport>()>;
    // Subscribes changed, called on any thread, to USB devices coming and
    // going, until the token it returns goes; a null token: the system
    // cannot tell, so the watch polls at the interval.
    using ChangeSource = std::function<std::shared_ptr<void>(std::function<void()> changed)>;
    explicit CUsbDeviceWatch(TransportSource transport, int intervalMs = 1000, ChangeSource changes = {});
    ~CUsbDeviceWatch() override;
    std::vector<Device> Present() override;
    void Release(std::uint32_t) override {}
    // One look: reports what arrived and what went since the last (later,
    // while device changes are held).
    void Poll();
    // The time between two looks of its own.
    int PollInterval() const { return timer_.isActive() ? timer_.interval() : 0; }

private:
    std::shared_ptr<LinkTransport> Transport() const;

    TransportSource transport_;
    std::map<std::string, std::uint32_t> known_;  // path -> handle
    std::uint32_t nextHandle_ = 1;
    QTimer timer_;
    // A look put off by a hold, tried again shortly.
    QTimer retry_;
    // Goes first, so no change is told to a watch being taken apart.
    std::shared_ptr<void> changes_;
};

}  // namespace tl
