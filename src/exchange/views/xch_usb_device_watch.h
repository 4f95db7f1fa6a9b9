// The device watch of the program: the link's USB transport asked once a
// second for a connected handheld. A path that appears is an arrival, one
// that is gone a removal.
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
    explicit CUsbDeviceWatch(TransportSource transport, int intervalMs = 1000);
    std::vector<Device> Present() override;
    void Release(std::uint32_t) override {}
    // One look: reports what arrived and what went since the last.
    void Poll();

private:
    std::shared_ptr<LinkTransport> Transport() const;

    TransportSource transport_;
    std::map<std::string, std::uint32_t> known_;  // path -> handle
    std::uint32_t nextHandle_ = 1;
    QTimer timer_;
};

}  // namespace tl
