#include "host/qt/host_startup.h"

#include "algebra/calculus/cas_calculus_register.h"
#include "algebra/solve/cas_solve_register.h"
#include "algebra/text/txt_services.h"
#include "apps/main/main_services.h"
#include "apps/program/prg_services.h"
#include "exchange/views/xch_qt_ui.h"
#include "mathdisplay/mth_services.h"
#include "os/os_services.h"
#include "stats/stat_services.h"

namespace tl {

void HostRegisterLibraries() {
    TxtRegisterServices();
    OsRegisterServices();
    CasSolveRegister();
    CasCalculusRegister();
    MthRegisterServices();
    MainRegisterServices();
    StatRegisterServices();
    PrgRegisterServices();
    XchRegisterViews();
}

}  // namespace tl
