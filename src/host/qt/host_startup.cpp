#include "host/qt/host_startup.h"

#include "exchange/views/xch_qt_ui.h"

namespace tl {

void HostRegisterDesktop() {
    XchRegisterViews();
}

}  // namespace tl
