#include "exchange/xch_file_commands.h"

#include <fnmatch.h>
#include <strings.h>

#include <filesystem>

#include "exchange/exchange_document.h"
#include "exchange/items/xch_copy.h"
#include "exchange/items/xch_events.h"
#include "exchange/xch_edit_commands.h"
#include "exchange/xch_home_folder.h"
#include "exchange/xch_menu_tables.h"
#include "exchange/xch_messages.h"
#include "exchange/xch_names.h"
#include "exchange/xch_paths.h"
#include "exchange/xch_shell_new.h"
#include "exchange/xch_transfer_job.h"
#include "exchange/xch_ui.h"
#include "exchange/xch_user_services.h"

namespace tl {

namespace {

constexpr char kErrorTitle[] = "Error";

// The open dialog in the last image folder; empty when cancelled.
std::string Choose(const char* filter, const char* defaultExtension) {
    XchOpenFileRequest request;
    request.folder = XchGetLastImagePath();
    request.defaultExtension = defaultExtension;
    request.filter = filter;
    return XchFileChooser().ChooseOpenFile(request).value_or(std::string());
}

std::string KeepIfAny(std::string path, std::initializer_list<const char*> patterns) {
    if (path.empty()) return {};
    for (const char* pattern : patterns)
        if (XchMatchesPattern(path, pattern)) return path;
    return {};
}

// The item of a chosen file copied into the target as a plain copy would.
bool CopyFileInto(CQExchangeDocument& document, const std::string& path, CExchangeItemRef target) {
    const CExchangeItemRef item = document.FindItemForPath(path);
    if (!item) return false;
    return XchCopyItemInto(&document, item, std::move(target), 0, nullptr);
}

}  // namespace

bool XchMatchesPattern(const std::string& path, const char* pattern) {
    return fnmatch(pattern, XchLastComponent(path).c_str(), FNM_CASEFOLD) == 0;
}

std::string XchQtFileFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= filter.size()) {
        const std::size_t bar = filter.find('|', start);
        const std::size_t end = bar == std::string::npos ? filter.size() : bar;
        parts.push_back(filter.substr(start, end - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::string out;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty()) break;
        // The name's own "(...)" is replaced: Qt reads the patterns from it,
        // separated by spaces.
        std::string name = parts[i];
        if (const std::size_t open = name.rfind(" ("); open != std::string::npos && name.back() == ')')
            name.erase(open);
        std::string patterns = parts[i + 1];
        for (char& c : patterns)
            if (c == ';') c = ' ';
        if (!out.empty()) out += ";;";
        out += name + " (" + patterns + ")";
    }
    return out;
}

std::string XchChooseExportedDataFile() {
    return KeepIfAny(Choose(kXchExportedDataFilter, "xtl"), {"*.xtl"});
}

std::string XchChooseComputerImportFile() {
    return KeepIfAny(Choose(kXchComputerImportFilter, ""), {"*.mcs", "*.fls", "*.vtl"});
}

std::string XchChooseAssistantImportFile() {
    return KeepIfAny(Choose(kXchAssistantImportFilter, ""), {"*.xtl", "*.mcs", "*.fls"});
}

int XchChooseFileOfType(XchWindow*, const std::string& title, const std::string& folder,
                        const std::string& defaultExtension, int, const char* pattern,
                        const char* filter, const std::string& typeName, std::string& path) {
    XchOpenFileRequest request;
    request.title = title;
    request.folder = folder.empty() ? XchGetLastImagePath() : folder;
    request.defaultExtension = defaultExtension;
    request.filter = filter;
    const std::optional<std::string> chosen = XchFileChooser().ChooseOpenFile(request);
    if (!chosen) return 0;
    if (XchMatchesPattern(*chosen, pattern)) {
        path = *chosen;
        return 1;
    }
    XchShowError(kErrorTitle,
                 XchFormat("%s is not a valid %s file", {XchLastComponent(*chosen), typeName}), 0);
    return 0;
}

void CQExchangeDocument::OnNewFolder() {
    const CExchangeItemRef parent = CurrentItem();
    if (!parent) return;
    CNewFolderDialog dialog(parent);
    if (!XchPrompter().RunNewFolder(dialog)) return;
    const std::string name = dialog.Name() + parent->GetFolderSuffix();
    parent->Populate();
    if (parent->FindChild(name)) {
        XchShowError(kErrorTitle, XchFormat("Folder %s already exists\n", {dialog.Name()}), 0);
        return;
    }
    if (XchCreateChildFolder(parent, name)) {
        parent->Notify(kXchEventChildrenChanged);
        parent->MarkModified();
    }
}

void CQExchangeDocument::OnImport() {
    const CExchangeItemRef target = CurrentItem();
    if (!target) return;
    std::string path;
    switch (target->GetKind()) {
        case kXchKindRealHandheld:
        case kXchKindVirtualHandheld:
            path = XchChooseExportedDataFile();
            break;
        case kXchKindAssistantFolder:
            path = XchChooseAssistantImportFile();
            break;
        case kXchKindPcFolder:
        case kXchKindPcPathFolder:
            path = XchChooseComputerImportFile();
            break;
        default:
            return;
    }
    if (!path.empty()) CopyFileInto(*this, path, target);
}

void CQExchangeDocument::OnActivateDocument() {
    if (!CurrentItem()) return;
    std::string path;
    if (!XchChooseFileOfType(nullptr, "Choose the Virtual Tallimor to Activate", "", "vtl", 0x9004,
                             "*.vtl", kXchVirtualHandheldFilter, "Virtual Tallimor", path))
        return;
    if (strcasecmp(path.c_str(), XchLastDocumentPath().c_str()) == 0) return;
    if (const CExchangeItemRef item = FindItemForPath(path)) ActivateItem(item);
}

void CQExchangeDocument::ActivateItem(CExchangeItemRef item) {
    GetComputerRoot()->Broadcast(kXchEventActivated, std::move(item));
}

bool CQExchangeDocument::InstallAddIn(CExchangeItemRef target) {
    const std::string path = Choose(kXchAddinFilter, "tla");
    if (path.empty()) return false;
    if (XchMatchesPattern(path, "*.tla") || XchMatchesPattern(path, "*.lng")) {
        CopyFileInto(*this, path, std::move(target));
        return true;
    }
    XchShowError(kErrorTitle, XchFormat("%s is not a valid Tallimor Add-in file", {XchLastComponent(path)}), 0);
    return false;
}

CExchangeItemRef CQExchangeDocument::GetOrCreateFileItem(CExchangeItemRef folder, const std::string& path) {
    if (!folder) return {};
    const std::string name = XchLastComponent(path);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        // A new virtual handheld is an empty document on disk before its item
        // exists: marking the item modified writes nothing while no session
        // holds it open.
        if (XchMatchesPattern(name, "*.vtl") && !XchWriteEmptyHandheldDocument(path)) return {};
        const CExchangeItemRef child = folder->CreateChild(name);
        if (!child) return {};
        folder->Notify(kXchEventChildrenChanged);
        child->MarkModified();
        return child;
    }
    if (!CopyFileInto(*this, path, folder)) return {};
    return folder->FindChild(name);
}

CExchangeItemRef XchAddVirtualHandheld(CQExchangeDocument& document, XchWindow*, CExchangeItemRef folder) {
    // Offered only on PC folders; a handheld would take the name for a folder of its own.
    if (!folder || (folder->GetKind() != kXchKindPcFolder && folder->GetKind() != kXchKindPcPathFolder))
        return {};
    const std::string path = XchMakeUniqueFileName(folder->GetPath() + "/New Virtual Tallimor", ".vtl");
    const CExchangeItemRef item = document.GetOrCreateFileItem(folder, path);
    if (!item) return {};
    item->Notify(kXchEventNewHandheldShow);
    item->Notify(kXchEventNewHandheldSelect);
    return item;
}

void CQExchangeDocument::OnAddVirtualTallimor() {
    XchAddVirtualHandheld(*this, XchMainWindow(), CurrentItem());
}

void CQExchangeDocument::OnInstallAddIn() {
    if (const CExchangeItemRef target = CurrentDevice()) InstallAddIn(target);
}

void XchAddFileCommands(CQExchangeDocument& document) {
    CQExchangeDocument* doc = &document;
    CommandRouter& commands = document.Commands();
    commands.SetHandler(kXchCmdNewFolder, [doc] { doc->OnNewFolder(); });
    commands.SetUpdate(kXchCmdNewFolder, [doc](XchCommandState& state) {
        const CExchangeItemRef current = doc->CurrentItem();
        state.enabled = current && current->CanCreateFolder();
    });
    // The menu's "Import to ..." shares these, naming its target.
    commands.SetHandler(kXchCmdImport, [doc] { doc->OnImport(); });
    commands.SetUpdate(kXchCmdImport, [doc](XchCommandState& state) {
        const CExchangeItemRef current = doc->CurrentItem();
        const int kind = current ? current->GetKind() : -1;
        state.enabled = kind == kXchKindRealHandheld || kind == kXchKindVirtualHandheld ||
                        kind == kXchKindAssistantFolder || kind == kXchKindPcFolder ||
                        kind == kXchKindPcPathFolder;
    });
    commands.SetHandler(kXchCmdActivateDocument, [doc] { doc->OnActivateDocument(); });
    commands.SetHandler(kXchCmdAddVirtualHandheld, [doc] { doc->OnAddVirtualTallimor(); });
    // 146 shares the handler and adds its target's name to this rule.
    commands.SetHandler(kXchCmdInstallAddin, [doc] { doc->OnInstallAddIn(); });
    commands.SetUpdate(kXchCmdInstallAddin, [doc](XchCommandState& state) {
        const CExchangeItemRef device = doc->CurrentDevice();
        const int kind = device ? device->GetKind() : -1;
        state.enabled = (kind == kXchKindRealHandheld && device->IsVersionCompatible()) ||
                        kind == kXchKindAssistantFolder;
    });
}

}  // namespace tl
