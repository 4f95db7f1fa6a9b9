// The choice of arithmetic back-end and the table of entry points behind it.
//
// 0 (and any number other than 1 and 2): no table, the double-precision
// fallback computes. 1: the handheld's own routines (ShBackendTable).
// 2: the optional external library, when it can be loaded.
// The choice is process-wide and used only on the user-interface thread.
#pragma once

#include "numbers/bcd_engine_state.h"
#include "numbers/bcd_types.h"

namespace tl {

class LibraryLoader;

inline constexpr int kBcdBackendFallback = 0;
inline constexpr int kBcdBackendHandheld = 1;
inline constexpr int kBcdBackendLibrary = 2;

// File name of the external arithmetic library and the export that fills its
// table; the export is called once with the address of a zero-filled table.
inline constexpr char kCalLibraryName[] = "ZIZ.DLL";
inline constexpr char kCalExportName[] = "SetTOBCDAPI";
using CalFillTableFn = int (*)(BcdOps* table);

// Stores the table pointer; null selects the fallback. Does not change the number.
void BcdInstallOps(const BcdOps* table);
// The installed table, null when the fallback computes.
inline const BcdOps* BcdInstalledOps() {
    return detail::g_bcdEngine.ops;
}

// Selects back-end n and returns the previous number. Selecting 2 keeps the
// previous back-end when the library cannot be loaded.
int BcdSetBackend(int n);
int BcdGetBackend();

// Installs ShBackendTable; always returns 1.
int BcdInstallShBackend();
// Makes the external library's table ready and installs it; 1 on success, 0
// when the library or its export is missing (nothing is installed then).
int BcdLoadCalDll();

// Where BcdLoadCalDll finds libraries; null restores the platform's loader.
// Swap it only on a freshly reset engine (tests do so after the reset).
void BcdSetLibraryLoader(LibraryLoader* loader);

// Back to the state at program start: fallback, number 0, no library loaded
// (a held module is released), platform loader, default text hooks, no
// complex-format hook, an arithmetic machine without an image.
void BcdResetEngineState();

// Selects the handheld routines for its lifetime, then restores the number
// that was current at construction.
class BcdBackendScope {
public:
    BcdBackendScope();
    ~BcdBackendScope();
    BcdBackendScope(const BcdBackendScope&) = delete;
    BcdBackendScope& operator=(const BcdBackendScope&) = delete;

private:
    int saved_;
};

}  // namespace tl
