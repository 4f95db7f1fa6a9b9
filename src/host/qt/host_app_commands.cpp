#include "host/qt/host_app_commands.h"

#include <QFileInfo>

#include <filesystem>
#include <system_error>

#include "base/host_bridge.h"
#include "documents/document_paths.h"
#include "host/qt/about_dialog.h"
#include "host/qt/bitmap_import_wizard.h"
#include "host/qt/exported_data_template.h"
#include "host/qt/host_boot.h"
#include "host/qt/host_frame.h"
#include "host/qt/host_run_mode.h"
#include "host/qt/host_shell.h"
#include "host/qt/host_ui.h"
#include "host/qt/tallimor_document.h"
#include "host/qt/transfer_and_show.h"

namespace tl {

namespace {

constexpr char kOpenPrefix[] = "[open(\"";
constexpr char kOpenSuffix[] = "\")]";

constexpr HostManualInfo kHandheldManual = {"TallimorUsersGuide.pdf", "Users's Guide", "Tallimor"};
constexpr HostManualInfo kManagerManual = {"TallimorManagerUsersGuide.pdf", "Manager Users's Guide",
                                           "Tallimor Manager"};

void Say(const std::string& text, HostIcon icon) {
    HostCurrentUi().MessageBox(text, icon, HostButtons::kOk);
}

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

int RecentIndex(uint32_t id) {
    return int(id - AppCmd::kRecentFirst);
}

}  // namespace

bool HostOnDdeCommand(const std::string& command) {
    if (HostGetRunMode() == 1) return false;
    const std::size_t prefix = sizeof kOpenPrefix - 1, suffix = sizeof kOpenSuffix - 1;
    if (command.size() < prefix + suffix || command.compare(0, prefix, kOpenPrefix) != 0 ||
        command.compare(command.size() - suffix, suffix, kOpenSuffix) != 0)
        return false;
    const std::string path = command.substr(prefix, command.size() - prefix - suffix);
    if (HostPathHasExtension(path, ".xtl")) {
        if (HostMainFrame()) CExportedDataTemplate().OpenDocumentFile(path);
        return true;
    }
    if (HostPathHasExtension(path, ".vtl") || HostPathHasExtension(path, ".fls") ||
        HostPathHasExtension(path, ".mcs"))
        if (CQTallimorDocument* document = HostGetDocument()) document->OpenForHandheld(path, true);
    return true;
}

std::string HostOpenCommandFor(const std::string& path) {
    std::string bare;
    for (char c : path)
        if (c != '"') bare += c;
    return kOpenPrefix + bare + kOpenSuffix;
}

void HostOpenManual(const HostManualInfo& manual) {
    Say("You can press the Search button in Acrobat to bring up the Search Interface.",
        HostIcon::kInformation);
    if (HostShellOpen(HostModuleFilePath(manual.fileName)) == kHostShellFileNotFound)
        Say(std::string("Please make sure the ") + manual.displayName +
                " from the original installation is in the same directory as this program.",
            HostIcon::kWarning);
}

void HostOpenLicense() {
    if (HostShellOpen(HostModuleFilePath("License.rtf")) == kHostShellFileNotFound)
        Say("Please make sure the license.rtf file from the original installation is in the same "
            "directory as this program.",
            HostIcon::kWarning);
}

void HostOpenRecentFile(int index) {
    CQTallimorDocument* document = HostGetDocument();
    if (!document || index < 0 || index >= kRecentFileCount) return;
    const std::string path = HostRecentFile(index);
    if (path.empty()) return;
    if (!FileExists(path))
        HostRemoveRecentFile(index);
    else
        document->OpenForHandheld(path, true);
}

void HostExchangeWindowCommand() {
    // The assistant works on an Exchange document of its own.
    if (HostTransferAndShowWindow()) {
        Say("You must close the Transfer and Show Assistant before opening the Exchange Window",
            HostIcon::kWarning);
        return;
    }
    // Only the Exchange library can make the window; without it the
    // handheld stays.
    if (!HostHasExchangeMode()) {
        Say("The Exchange window is not available yet.", HostIcon::kInformation);
        return;
    }
    CQTallimorDocument* document = HostGetDocument();
    if (document && document->PostRestartMessage()) HostSetRunMode(1);
}

bool HostAppCommand(uint32_t id) {
    if (id >= AppCmd::kRecentFirst && id <= AppCmd::kRecentLast) {
        HostOpenRecentFile(RecentIndex(id));
        return true;
    }
    switch (id) {
        case AppCmd::kExchangeWindow:
            HostExchangeWindowCommand();
            return true;
        case AppCmd::kResizableMode:
            if (CHandheldRunMode* mode = HostHandheldMode()) mode->SwitchWindowKind();
            return true;
        case AppCmd::kSearchManual:
            HostOpenManual(kHandheldManual);
            return true;
        case AppCmd::kSearchManagerManual:
            HostOpenManual(kManagerManual);
            return true;
        case AppCmd::kLicense:
            HostOpenLicense();
            return true;
        case AppCmd::kAbout:
            HostShowAboutDialog();
            return true;
        case AppCmd::kImportBitmap:
            if (HostIsHandheldActive()) HostRunBitmapImportWizard();
            return true;
        default:
            return false;
    }
}

void HostAppUpdateCommand(uint32_t id, HostCommandUi& ui) {
    if (id >= AppCmd::kRecentFirst && id <= AppCmd::kRecentLast) {
        ui.handled = true;
        const int index = RecentIndex(id);
        const std::string path = index < kRecentFileCount ? HostRecentFile(index) : std::string();
        if (path.empty()) {
            // An empty list shows one greyed item.
            ui.visible = index == 0;
            ui.enabled = false;
            ui.text = "Recent File";
            return;
        }
        ui.text = QString("&%1 %2").arg(index + 1).arg(
            QFileInfo(QString::fromStdString(path)).fileName());
        return;
    }
    switch (id) {
        case AppCmd::kExchangeWindow:
        case AppCmd::kSearchManual:
        case AppCmd::kSearchManagerManual:
        case AppCmd::kLicense:
        case AppCmd::kAbout:
            ui.handled = true;
            return;
        case AppCmd::kResizableMode:
        case AppCmd::kImportBitmap:
            ui.handled = true;
            ui.enabled = HostIsHandheldActive() != 0;
            return;
        default:
            return;
    }
}

}  // namespace tl
