#include "exchange/xch_shell_new.h"

#include <filesystem>

#include "exchange/xch_state.h"
#include "documents/flash_store.h"
#include "documents/mcs_block_scope.h"

namespace tl {

namespace {

constexpr char kVtlKey[] = ".vtl\\ShellNew";
// Kinds whose new-document entries older installations left.
constexpr const char* kStaleKeys[] = {".mcs\\ShellNew", ".fls\\ShellNew", ".xtl\\ShellNew",
                                      ".tla\\ShellNew"};

}  // namespace

bool XchWriteEmptyHandheldDocument(const std::string& path) {
    // The store makes its image current; the running one comes back after.
    McsBlockScope keep(McsGetStoreBlock());
    CFlashStore store;
    store.Reset();
    const bool written = store.Save(path.c_str()) == 1;
    store.Clear();
    return written;
}

void XchRegisterShellNew(ShellNewRegistry& registry) {
    if (registry.OpenKey(kVtlKey)) {
        registry.DeleteValue("NullFile");
        const std::string folder = registry.TemplateFolder();
        std::error_code error;
        if (!folder.empty() && std::filesystem::is_directory(folder, error)) {
            const std::string path = (std::filesystem::path(folder) / kXchShellNewTemplate).string();
            registry.SetString("Filename", path);
            // One already there is the user's to keep, whatever it holds.
            if (!std::filesystem::exists(std::filesystem::symlink_status(path, error)))
                XchWriteEmptyHandheldDocument(path);
        }
        registry.CloseKey();
    }
    for (const char* key : kStaleKeys) registry.DeleteKey(key);
}

void XchRegisterShellNew() {
    if (ShellNewRegistry* registry = XchGlobals().shellNew) XchRegisterShellNew(*registry);
}

void XchSetShellNewRegistry(ShellNewRegistry* registry) {
    XchGlobals().shellNew = registry;
}

}  // namespace tl
