#include "exchange/views/xch_device_watch.h"

namespace tl {

namespace {

DeviceWatchMaker& Maker() {
    static DeviceWatchMaker maker;
    return maker;
}

}  // namespace

void XchSetDeviceWatchMaker(DeviceWatchMaker maker) {
    Maker() = std::move(maker);
}

std::unique_ptr<DeviceWatch> XchMakeDeviceWatch() {
    return Maker() ? Maker()() : nullptr;
}

}  // namespace tl
