#include "numbers/bcd_backend.h"
#include "numbers/bcd_complex_mode.h"
#include "numbers/bcd_text_hooks.h"
#include "numbers/bcd_value_hooks.h"

#include "platform/library_loader.h"

namespace tl {
namespace {

struct BcdEngineState {
    const BcdOps* ops = nullptr;  // null: the fallback computes
    int backend = kBcdBackendFallback;
    BcdOps calTable{};
    bool calReady = false;  // calTable has been filled by the library
    LibraryModule calModule = nullptr;
    LibraryLoader* loader = nullptr;  // null: the platform's

    LibraryLoader& Loader() { return loader ? *loader : PlatformLibraryLoader(); }

    void ReleaseLibrary() {
        if (calModule) Loader().Release(calModule);
        calModule = nullptr;
    }

    // The library stays loaded until the program exits.
    ~BcdEngineState() { ReleaseLibrary(); }
};

BcdEngineState g_engine;

}  // namespace

void BcdInstallOps(const BcdOps* table) {
    g_engine.ops = table;
}

const BcdOps* BcdInstalledOps() {
    return g_engine.ops;
}

int BcdGetBackend() {
    return g_engine.backend;
}

int BcdSetBackend(int n) {
    int previous = g_engine.backend;
    if (n == previous) return previous;
    if (n == kBcdBackendHandheld) {
        BcdInstallShBackend();
    } else if (n == kBcdBackendLibrary) {
        if (!BcdLoadCalDll()) return previous;
    } else {
        BcdInstallOps(nullptr);
    }
    g_engine.backend = n;
    return previous;
}

int BcdInstallShBackend() {
    BcdInstallOps(&ShBackendTable);
    return 1;
}

int BcdLoadCalDll() {
    BcdEngineState& s = g_engine;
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
    g_engine.loader = loader;
}

void BcdResetEngineState() {
    g_engine.ReleaseLibrary();
    g_engine.ops = nullptr;
    g_engine.backend = kBcdBackendFallback;
    g_engine.calTable = BcdOps{};
    g_engine.calReady = false;
    g_engine.loader = nullptr;
    BcdResetTextHooks();
    BcdResetComplexMode();
    BcdResetValueHooks();
}

BcdBackendScope::BcdBackendScope() : saved_(BcdGetBackend()) {
    BcdSetBackend(kBcdBackendHandheld);
}

BcdBackendScope::~BcdBackendScope() {
    BcdSetBackend(saved_);
}

}  // namespace tl
