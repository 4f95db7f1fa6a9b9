#include "os/os_unavailable_box.h"

#include "os/os_boxes.h"

namespace tl {

std::uint16_t OsShowUnavailableBox() {
    return OsMessageBox("Unavailable", "This feature is only available on the Tallimor", true);
}

}  // namespace tl
