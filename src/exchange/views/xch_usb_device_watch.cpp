#include "exchange/views/xch_usb_device_watch.h"

#include "platform/link_transport.h"

namespace tl {

CUsbDeviceWatch::CUsbDeviceWatch(TransportSource transport, int intervalMs)
    : transport_(std::move(transport)) {
    timer_.setInterval(intervalMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
}

std::shared_ptr<LinkTransport> CUsbDeviceWatch::Transport() const {
    return transport_ ? transport_() : nullptr;
}

std::vector<DeviceWatch::Device> CUsbDeviceWatch::Present() {
    std::vector<Device> present;
    const std::shared_ptr<LinkTransport> transport = Transport();
    const std::optional<std::string> path = transport ? transport->Enumerate() : std::nullopt;
    if (!path) return present;
    auto [entry, added] = known_.try_emplace(*path, nextHandle_);
    if (added) ++nextHandle_;
    present.push_back({entry->second, entry->second, *path});
    return present;
}

void CUsbDeviceWatch::Poll() {
    const std::shared_ptr<LinkTransport> transport = Transport();
    const std::optional<std::string> path = transport ? transport->Enumerate() : std::nullopt;
    // Whatever is no longer there went.
    for (auto it = known_.begin(); it != known_.end();) {
        if (path && it->first == *path) {
            ++it;
            continue;
        }
        const std::uint32_t handle = it->second;
        it = known_.erase(it);
        if (onRemoval) onRemoval(handle);
    }
    if (path && !known_.count(*path)) {
        const std::uint32_t handle = nextHandle_++;
        known_[*path] = handle;
        if (onArrival) onArrival({handle, handle, *path});
    }
}

}  // namespace tl
