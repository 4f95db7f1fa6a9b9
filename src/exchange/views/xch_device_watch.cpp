#include "exchange/views/xch_device_watch.h"

#include "exchange/xch_state.h"

namespace tl {

XchDeviceChangeHold::XchDeviceChangeHold() {
    ++XchGlobals().deviceChangeHolds;
}

XchDeviceChangeHold::~XchDeviceChangeHold() {
    --XchGlobals().deviceChangeHolds;
}

bool XchDeviceChangesHeld() {
    return XchGlobals().deviceChangeHolds > 0;
}

void XchSetDeviceWatchMaker(DeviceWatchMaker maker) {
    XchGlobals().deviceWatchMaker = std::move(maker);
}

std::unique_ptr<DeviceWatch> XchMakeDeviceWatch() {
    const DeviceWatchMaker& maker = XchGlobals().deviceWatchMaker;
    return maker ? maker() : nullptr;
}

}  // namespace tl
