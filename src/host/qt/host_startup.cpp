#include "host/qt/host_startup.h"

#include "algebra/text/txt_services.h"
#include "os/os_services.h"

namespace tl {

void HostRegisterLibraries() {
    TxtRegisterServices();
    OsRegisterServices();
}

}  // namespace tl
