#include "exchange/views/xch_device_watch.h"

namespace tl {

namespace {

DeviceWatchMaker& Maker() {
    static DeviceWatchMaker maker;
    return maker;
}

int& Holds() {
    static int holds = 0;
    return holds;
}

}  // namespace

XchDeviceChangeHold::XchDeviceChangeHold() {
    ++Holds();
}

XchDeviceChangeHold::~XchDeviceChangeHold() {
    --Holds();
}

bool XchDeviceChangesHeld() {
    return Holds() > 0;
}

void XchSetDeviceWatchMaker(DeviceWatchMaker maker) {
    Maker() = std::move(maker);
}

std::unique_ptr<DeviceWatch> XchMakeDeviceWatch() {
    return Maker() ? Maker()() : nullptr;
}

}  // namespace tl
