#include "numbers/bcd_backend.h"

#include "numbers/bcd_complex_mode.h"
#include "numbers/bcd_text_hooks.h"
#include "numbers/bcd_value_hooks.h"
#include "numbers/sh_cpu.h"

#include "platform/library_loader.h"

namespace tl {

using detail::g_bcdEngine;

detail::BcdEngineState detail::g_bcdEngine;

void BcdInstallOps(const BcdOps* table) {
    g_bcdEngine.ops = table;
}

int BcdGetBackend() {
    return g_bcdEngine.backend;
}

int BcdSetBackend(int n) {
    int previous = g_bcdEngine.backend;
    if (n == previous) return previous;
    if (n == kBcdBackendHandheld) {
        BcdInstallShBackend();
    } else if (n == kBcdBackendLibrary) {
        if (!BcdLoadCalDll()) return previous;
    } else {
        BcdInstallOps(nullptr);
    }
    g_bcdEngine.backend = n;
    return previous;
}

int BcdInstallShBackend() {
    BcdInstallOps(&ShBackendTable);
    return 1;
}

int BcdLoadCalDll() {
    detail::BcdEngineState& s = g_bcdEngine;
    if (!s.calReady) {
        s.calTable = BcdOps{};
        if (!s.calModule) s.calModule = s.Loader().Load(kCalLibraryName);
        s.calTable = BcdOps{};
        s.calReady = s.calModule != nullptr;
        if (!s.calReady) return 0;
        LibraryProc proc = s.Loader().Lookup(s.calModule, kCalExportName);
        if (!proc) {
            // The module stays loaded; the next attempt looks the export up again.
            s.calReady = false;
            return 0;
        }
        reinterpret_cast<CalFillTableFn>(proc)(&s.calTable);
    }
    if (!s.calReady) return 0;
    BcdInstallOps(&s.calTable);
    return 1;
}

void BcdSetLibraryLoader(LibraryLoader* loader) {
    g_bcdEngine.loader = loader;
}

void BcdResetEngineState() {
    g_bcdEngine.ReleaseLibrary();
    g_bcdEngine.ops = nullptr;
    g_bcdEngine.backend = kBcdBackendFallback;
    g_bcdEngine.calTable = BcdOps{};
    g_bcdEngine.calReady = false;
    g_bcdEngine.loader = nullptr;
    BcdResetTextHooks();
    BcdResetComplexMode();
    BcdResetValueHooks();
    ShResetMachine();
}

BcdBackendScope::BcdBackendScope() : saved_(BcdGetBackend()) {
    BcdSetBackend(kBcdBackendHandheld);
}

BcdBackendScope::~BcdBackendScope() {
    BcdSetBackend(saved_);
}

}  // namespace tl
