#include "host/qt/host_startup.h"

#include "algebra/text/txt_services.h"

namespace tl {

void HostRegisterLibraries() {
    TxtRegisterServices();
}

}  // namespace tl
