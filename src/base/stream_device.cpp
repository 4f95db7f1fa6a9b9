#include "base/stream_device.h"

namespace tl {

StreamDevice::StreamDevice(bool reading) : packer_(this, reading) {
    SetExtendedBit(true);
}

}  // namespace tl
