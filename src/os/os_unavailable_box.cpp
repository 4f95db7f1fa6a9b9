#include "os/os_unavailable_box.h"

#include "os/os_boxes.h"

namespace tl {

const char* OsUnavailableText() {
    return "This feature is only available on the Tallimor";
}

std::uint16_t OsShowUnavailableBox() {
    return OsMessageBox("Unavailable", OsUnavailableText(), true);
}

}  // namespace tl
