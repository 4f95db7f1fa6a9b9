// The desktop's file manager through its session-bus interface
// (org.freedesktop.FileManager1); without one, the folder is opened.
#pragma once

#include "exchange/xch_user_services.h"

namespace tl {

class XchDesktopShellLauncher final : public ShellLauncher {
public:
    void ShowItem(const std::string& path) override;
    void ShowItemProperties(const std::string& path) override;
    void OpenFolder(const std::string& path) override;
};

}  // namespace tl
