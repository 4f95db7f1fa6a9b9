#include "host/qt/host_shell.h"

#include <QCoreApplication>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "host/qt/host_ui.h"

namespace tl {

int HostShellOpen(const std::string& target) {
    if (!target.empty() && target[0] == '/') {
        std::error_code error;
        if (!std::filesystem::exists(target, error)) return kHostShellFileNotFound;
    }
    return HostCurrentUi().OpenUrl(target) ? kHostShellOk : kHostShellNoAssociation;
}

std::string HostModuleFilePath(const std::string& fileName) {
    return QCoreApplication::applicationDirPath().toStdString() + "/" + fileName;
}

std::string HostShellErrorText(int code) {
    switch (code) {
        case 0:
            return "The operating system is out\nof memory or resources.";
        case 2:
            return "The specified file was not found.";
        case 3:
            return "The specified path was not found.";
        case 5:
            return "The operating system denied\naccess to the specified file.";
        case 8:
            return "There was not enough memory to complete the operation.";
        case 11:
            return "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
        case 26:
            return "A sharing violation occurred. ";
        case 27:
            return "The filename association is\nincomplete or invalid.";
        case 28:
            return "The DDE transaction could not\nbe completed because the request timed out.";
        case 29:
            return "The DDE transaction failed.";
        case 30:
            return "The DDE transaction could not\nbe completed because other DDE "
                   "transactions\nwere being processed.";
        case 31:
            return "There is no application associated\nwith the given filename extension.";
        case 32:
            return "The specified dynamic-link library was not found.";
        default: {
            char text[64];
            std::snprintf(text, sizeof text, "Unknown Error (%d) occurred.", code);
            return text;
        }
    }
}

}  // namespace tl
