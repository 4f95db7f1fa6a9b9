// The desktop's new-document entries: the template folder of the user's
// folders ("Templates"), whose files file managers offer under "New". The
// folder stands for the virtual handheld documents' key; the other kinds'
// old entries have no counterpart here.
#pragma once

#include "exchange/xch_shell_new.h"

namespace tl {

class XchDesktopShellNewRegistry final : public ShellNewRegistry {
public:
    bool OpenKey(const std::string& key) override;
    void DeleteValue(const std::string&) override {}
    // The template's name is the entry: nothing more is stored.
    void SetString(const std::string&, const std::string&) override {}
    void CloseKey() override {}
    void DeleteKey(const std::string&) override {}
    std::string TemplateFolder() override;
};

XchDesktopShellNewRegistry& XchDesktopShellNew();

}  // namespace tl
