#include "exchange/views/xch_usb_device_watch.h"

#include "platform/link_transport.h"

namespace tl {

namespace {

// A look put off by a hold of device changes is tried again after this long.
constexpr int kHeldRetryMs = 100;
// How much less often a watch that is told of changes polls.
constexpr int kToldPollFactor = 10;

}  // namespace

CUsbDeviceWatch::CUsbDeviceWatch(TransportSource transport, int intervalMs, ChangeSource changes)
    : transport_(std::move(transport)) {
    retry_.setSingleShot(true);
    retry_.setInterval(kHeldRetryMs);
    QObject::connect(&retry_, &QTimer::timeout, [this] { Poll(); });
    timer_.setInterval(intervalMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    if (changes) {
        // The look runs on the user-interface thread; a call queued for the
        // timer object goes with the watch.
        changes_ = changes([this] {
            QMetaObject::invokeMethod(&timer_, [this] { Poll(); }, Qt::QueuedConnection);
        });
    }
    // Told of changes, it still looks now and then, in case the system's word
    // never comes (no device manager running, say).
    if (changes_) timer_.setInterval(intervalMs * kToldPollFactor);
    timer_.start();
}

CUsbDeviceWatch::~CUsbDeviceWatch() {
    changes_.reset();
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
    if (XchDeviceChangesHeld()) {
        retry_.start();
        return;
    }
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
