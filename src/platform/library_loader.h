// Loading optional libraries by name.
//
// The handheld side reaches optional libraries (the external arithmetic
// library) through this interface only, so tests can supply a fake library and
// the program runs the same whether or not one is present.
#pragma once

namespace tl {

using LibraryModule = void*;     // opaque handle of a loaded library; null when none
using LibraryProc = void (*)();  // an export, cast by the caller to its real type

class LibraryLoader {
public:
    virtual ~LibraryLoader() = default;
    // Loads the library with this file name; null when it is missing.
    virtual LibraryModule Load(const char* name) = 0;
    // The export of that name, or null when the module has none.
    virtual LibraryProc Lookup(LibraryModule module, const char* symbol) = 0;
    // Unloads a module that Load returned.
    virtual void Release(LibraryModule module) = 0;
};

// The platform's own loader. No optional library is shipped on this platform,
// so every load reports the library missing.
LibraryLoader& PlatformLibraryLoader();

}  // namespace tl
