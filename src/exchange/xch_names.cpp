#include "exchange/xch_names.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/mcs_type_names.h"
#include "exchange/items/xch_backend.h"
#include "exchange/items/xch_events.h"
#include "exchange/xch_messages.h"
#include "exchange/xch_paths.h"
#include "exchange/xch_state.h"
#include "exchange/xch_text.h"
#include "documents/settings_store.h"

namespace tl {

namespace {

constexpr char kInvalidName[] = "Invalid Name";
constexpr char kReadOnlyMark[] = "\xEE\x7B";

bool IsSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

unsigned char Fold(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

std::string WithoutMark(const std::string& name) {
    return name.size() > 2 && name.compare(0, 2, kReadOnlyMark) == 0 ? name.substr(2) : name;
}

}  // namespace

std::string XchVariableTypeName(std::uint8_t type) {
    return McsTypeName(type);
}

int XchValidateFileName(const std::string& name) {
    const char* refusal = nullptr;
    if (!name.empty() && name[0] == '.') {
        refusal = "Name may not start with '.'";
    } else {
        std::size_t kept = 0;  // up to the end of the last character that is not white space
        for (std::size_t at = 0; at < name.size() && !refusal;) {
            const std::size_t n = XchCharBytes(name, at);
            if (n == 1 && std::strchr("\\/:*?\"<>|", name[at]) && name[at] != '\0')
                refusal = "Name may not contain \\/:*?\"<>|";
            if (n > 1 || !IsSpace(static_cast<unsigned char>(name[at]))) kept = at + n;
            at += n;
        }
        if (!refusal && kept == 0) refusal = "Name may not be blank";
    }
    if (!refusal) return 1;
    XchShowError(kInvalidName, refusal, 0);
    return 0;
}

int XchValidateHandheldName(const std::string& name) {
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E) {
            XchShowError(kInvalidName, "Tallimor's name contains an illegal character.", 0);
            return 0;
        }
    }
    return XchValidateFileName(name);
}

int XchCompareDisplayNames(const std::string& a, const std::string& b) {
    const std::string x = WithoutMark(a), y = WithoutMark(b);
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char p = Fold(static_cast<unsigned char>(x[i]));
        const unsigned char q = Fold(static_cast<unsigned char>(y[i]));
        if (p != q) return p < q ? -1 : 1;
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

int XchCompareItems(CExchangeItemRef a, CExchangeItemRef b, long) {
    const int ka = a->GetKind(), kb = b->GetKind();
    for (const int first : {kXchKindAssistantFolder, kXchKindActiveDocumentFolder}) {
        if (ka == first) return -1;
        if (kb == first) return 1;
    }
    if (ka == kXchKindPcFolder && kb != kXchKindPcFolder) return -1;
    if (kb == kXchKindPcFolder && ka != kXchKindPcFolder) return 1;
    return XchCompareDisplayNames(a->GetDisplayName(), b->GetDisplayName());
}

std::string XchLastDocumentPath() {
    return CSettingsValue(kSettingsFile, "App", "LastDocumentPath", true).Get();
}

int XchIsLastDocument(const std::string& path) {
    const std::string last = XchLastDocumentPath();
    return !path.empty() && path == last ? 1 : 0;
}

std::string XchLastDocumentFolder() {
    return XchParentPath(XchLastDocumentPath());
}

std::string XchPcFileSizeText(const std::string& path) {
    std::error_code error;
    const std::uintmax_t n = std::filesystem::file_size(path, error);
    if (error) return {};
    if (n <= 999) return std::to_string(n) + " bytes";
    // As a handheld's sizes: up to 999999 of a unit, rounded up, in the
    // next unit past that.
    static constexpr const char* kUnits[] = {"K", "M", "G", "T"};
    std::uintmax_t scale = 1000;
    for (const char* unit : kUnits) {
        if (n / scale < 1000 || unit == kUnits[3]) return std::to_string((n + scale - 1) / scale) + " " + unit;
        scale *= 1000;
    }
    return {};
}

std::string XchFixedTypeText(int kind) {
    switch (kind) {
        case kXchKindVirtualHandheld: return "Virtual Tallimor";
        case kXchKindXtlFile: return "Exported Data";
        case kXchKindAddinAppFile: return "Add-in Application";
        case kXchKindInstalledAddinLanguage:
        case kXchKindAddinLanguageFile: return "Add-in Language";
        case kXchKindPcFolder:
        case kXchKindPcPathFolder: return "Computer Folder";
        case kXchKindAssistantFolder: return "Handheld Assistant Folder";
        case kXchKindActiveDocumentFolder: return "Active Document Folder";
        default: return {};
    }
}

std::string XchFolderTypeText(std::uint32_t storeKind) {
    if (storeKind == kXchStoreFlash) return "Notefolio Folder";
    if (storeKind == kXchStoreMainMemory) return "Other Data Folder";
    return {};
}

std::string XchAliasTypeText(const std::string& aliased) {
    return XchFormat("Alias to %s", {aliased});
}

int XchRenameInParent(CExchangeItem& item, const std::string& newName, const std::string& suffix,
                      const char* duplicateText) {
    if (newName == item.DisplayName()) return 1;
    const std::string candidate = newName + suffix;
    const CExchangeItemRef parent = item.GetParent();
    if (parent && parent->FindChild(candidate)) {
        XchShowError(kInvalidName, duplicateText, 0);
        return 0;
    }
    CExchangeClient* client = item.GetChildClient();
    if (!client || !client->Rename(CExchangeItemRef(&item), candidate)) return 0;
    item.SetDisplayName(newName);
    item.MarkModified();
    item.SetName(candidate);
    return 1;
}

std::string XchRenameImageFileAt(CExchangeItem& item, const std::string& path, const std::string& newName) {
    const std::string to = XchJoinPath(XchParentPath(path), newName + XchPathExtension(path));
    if (const int error = XchRenameNoReplace(path, to)) {
        if (error == EEXIST) XchShowError(kInvalidName, "File already exists", 0);
        return {};
    }
    CExchangeClient* client = item.GetChildClient();
    if (!client || !client->Rename(CExchangeItemRef(&item), to)) {
        // The item keeps its name, so the file does too.
        XchRenameNoReplace(to, path);
        return {};
    }
    item.SetDisplayName(newName);
    return to;
}

int XchRenameImageFile(CExchangeItem& item, const std::string& newName) {
    const std::string to = XchRenameImageFileAt(item, item.GetName(), newName);
    if (to.empty()) return 0;
    item.SetName(to);
    item.Notify(kXchEventChanged);
    return 1;
}

int XchRenameVirtualHandheld(CExchangeItem& item, const std::string& newName) {
    const std::string oldPath = item.GetPath();
    const std::string fileName = newName + ".vtl";
    CExchangeClient* client = item.GetChildClient();
    if (!client || !client->Rename(CExchangeItemRef(&item), fileName)) return 0;
    item.SetName(fileName);
    item.SetDisplayName(newName);
    if (CExchangeSession* session = item.GetChildSession()) session->SetDocumentPath(item.GetPath());
    item.Notify(kXchEventChanged);
    if (XchIsLastDocument(oldPath)) {
        if (const auto& activate = XchGlobals().host.activateDocument) activate(item.GetPath());
    }
    return 1;
}

void XchSetActivateDocument(std::function<void(const std::string& path)> activate) {
    XchGlobals().host.activateDocument = std::move(activate);
}

}  // namespace tl
