// The desktop's "New document" entry for virtual handheld documents: at every
// start the program points it at an empty document of its own, written when
// missing, and removes the entries that older installations made for the
// other file kinds.
#pragma once

#include <string>

namespace tl {

// Where the desktop keeps its new-document entries, as keys with values.
class ShellNewRegistry {
public:
    virtual ~ShellNewRegistry() = default;
    // Opens the key for writing without creating it; false when it is not there.
    virtual bool OpenKey(const std::string& key) = 0;
    // On the open key; a missing value is no error.
    virtual void DeleteValue(const std::string& name) = 0;
    virtual void SetString(const std::string& name, const std::string& value) = 0;
    virtual void CloseKey() = 0;
    // The key with all its values and subkeys.
    virtual void DeleteKey(const std::string& key) = 0;
    // The folder of the template files; empty when there is none.
    virtual std::string TemplateFolder() = 0;
};

inline constexpr char kXchShellNewTemplate[] = "EmptyFile.vtl";

// Every failure is ignored: start-up goes on.
void XchRegisterShellNew(ShellNewRegistry& registry);
// With the registry the program set (none: nothing happens).
void XchRegisterShellNew();
void XchSetShellNewRegistry(ShellNewRegistry* registry);

// An empty virtual handheld document at the path, made on a store of its own
// (the running handheld's is not touched); true when written.
bool XchWriteEmptyHandheldDocument(const std::string& path);

}  // namespace tl
