#include "host/qt/host_startup.h"

#include "algebra/solve/cas_solve_register.h"
#include "algebra/text/txt_services.h"
#include "apps/main/main_services.h"
#include "apps/program/prg_services.h"
#include "mathdisplay/mth_services.h"
#include "os/os_services.h"
#include "stats/stat_services.h"

namespace tl {

void HostRegisterLibraries() {
    TxtRegisterServices();
    OsRegisterServices();
    CasSolveRegister();
    MthRegisterServices();
    MainRegisterServices();
    StatRegisterServices();
    PrgRegisterServices();
}

}  // namespace tl
