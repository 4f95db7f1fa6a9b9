// The number engine's process-wide state: which back-end computes, the table
// the core calls, the external library behind back-end 2, and the hooks that
// later libraries fill (number text, expression values, the complex format).
// One instance; BcdResetEngineState (bcd_backend.h) returns it to the
// program's start. Internal to the number engine: the core reads the table pointer on
// every operation, so it is visible here rather than behind a call.
#pragma once

#include "numbers/bcd_complex_mode.h"
#include "numbers/bcd_text_hooks.h"
#include "numbers/bcd_types.h"
#include "numbers/bcd_value_hooks.h"
#include "platform/library_loader.h"

namespace tl::detail {

struct BcdEngineState {
    const BcdOps* ops = nullptr;  // null: the fallback computes
    int backend = 0;              // the fallback
    BcdOps calTable{};
    bool calReady = false;  // calTable has been filled by the library
    LibraryModule calModule = nullptr;
    LibraryLoader* loader = nullptr;  // null: the platform's
    BcdTextHooks textHooks = kBcdDefaultTextHooks;
    BcdValueHooks valueHooks = kBcdDefaultValueHooks;
    BcdComplexFormatHook complexFormat = nullptr;  // null: the real format

    LibraryLoader& Loader() { return loader ? *loader : PlatformLibraryLoader(); }

    void ReleaseLibrary() {
        if (calModule) Loader().Release(calModule);
        calModule = nullptr;
    }

    // The library stays loaded until the program exits.
    ~BcdEngineState() { ReleaseLibrary(); }
};

extern BcdEngineState g_bcdEngine;

}  // namespace tl::detail
