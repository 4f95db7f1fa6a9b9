#include "platform/library_loader.h"

namespace tl {
namespace {

class MissingLibraryLoader final : public LibraryLoader {
public:
    LibraryModule Load(const char*) override { return nullptr; }
    LibraryProc Lookup(LibraryModule, const char*) override { return nullptr; }
    void Release(LibraryModule) override {}
};

}  // namespace

LibraryLoader& PlatformLibraryLoader() {
    static MissingLibraryLoader loader;
    return loader;
}

}  // namespace tl
