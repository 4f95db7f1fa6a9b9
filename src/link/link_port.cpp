#include "link/link_port.h"

#include "link/usb_port.h"

namespace tl {

std::shared_ptr<CLinkPort> LnkCreatePort(const std::string& name, LinkDeviceHandle device) {
    if (name == "USB") return std::make_shared<CUsbPort>(std::move(device));
    if (name == "SERIAL") return std::make_shared<CStubPort>();
    return nullptr;
}

}  // namespace tl
