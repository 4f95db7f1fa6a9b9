#include "exchange/views/xch_desktop_shell_new.h"

#include <QStandardPaths>

namespace tl {

bool XchDesktopShellNewRegistry::OpenKey(const std::string& key) {
    return key == ".vtl\\ShellNew";
}

std::string XchDesktopShellNewRegistry::TemplateFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::TemplatesLocation).toStdString();
}

XchDesktopShellNewRegistry& XchDesktopShellNew() {
    static XchDesktopShellNewRegistry registry;
    return registry;
}

}  // namespace tl
