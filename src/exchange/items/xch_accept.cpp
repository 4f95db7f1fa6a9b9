#include "exchange/items/xch_accept.h"

#include "exchange/xch_names.h"

namespace tl {

namespace {

bool SameStore(CExchangeItem& taker, const CExchangeItemRef& item) {
    return item->GetStoreKind() == taker.GetStoreKind();
}

bool OneOf(int kind, std::initializer_list<int> kinds) {
    for (const int k : kinds)
        if (k == kind) return true;
    return false;
}

}  // namespace

int XchFolderHolderAccepts(CExchangeItem& taker, CExchangeItemRef item) {
    if (!item) return 0;
    const int kind = item->GetKind();
    if (kind == kXchKindRealHandheld || kind == kXchKindVirtualHandheld) return 1;
    if (kind == kXchKindImageFile || kind == kXchKindHandheldFolder) return SameStore(taker, item) ? 1 : 0;
    return 0;
}

int XchHandheldFolderAccepts(CExchangeItem& taker, CExchangeItemRef item) {
    if (!item || taker.IsReadOnly()) return 0;
    const int kind = item->GetKind();
    return (kind == kXchKindFile || kind == kXchKindXtlFile) && SameStore(taker, item) ? 1 : 0;
}

int XchStorageAreaAccepts(CExchangeItem& taker, CExchangeItemRef item) {
    if (!item) return 0;
    const int kind = item->GetKind();
    if (kind == kXchKindStorageArea && SameStore(taker, item)) return 1;
    if (XchFolderHolderAccepts(taker, item)) return 1;
    return kind == kXchKindXtlFile && SameStore(taker, item) ? 1 : 0;
}

int XchStorageAreaCanPaste(CExchangeItemRef item) {
    return item && OneOf(item->GetKind(), {kXchKindHandheldFolder, kXchKindXtlFile}) ? 1 : 0;
}

int XchRealHandheldAccepts(CExchangeItem& taker, CExchangeItemRef item) {
    if (!item || !taker.IsConnected()) return 0;
    const int kind = item->GetKind();
    if (OneOf(kind, {kXchKindRealHandheld, kXchKindVirtualHandheld, kXchKindImageFile, kXchKindHandheldFolder,
                     kXchKindXtlFile, kXchKindStorageArea}))
        return 1;
    if (kind == kXchKindInstalledAddinApp || kind == kXchKindInstalledAddinLanguage) {
        const CExchangeItemRef parent = item->GetParent();
        if (parent && parent->ParentPointer() == &taker) return 0;
        return taker.IsVersionCompatible();
    }
    if (kind == kXchKindAddinAppFile || kind == kXchKindAddinLanguageFile) return taker.IsVersionCompatible();
    return 0;
}

int XchVirtualHandheldAccepts(CExchangeItem& taker, CExchangeItemRef item) {
    if (!item || taker.IsReadOnly()) return 0;
    return OneOf(item->GetKind(), {kXchKindRealHandheld, kXchKindVirtualHandheld, kXchKindImageFile,
                                   kXchKindHandheldFolder, kXchKindXtlFile, kXchKindStorageArea})
               ? 1
               : 0;
}

int XchImageAccepts(CExchangeItem& taker, CExchangeItemRef item) {
    return taker.IsReadOnly() ? 0 : XchFolderHolderAccepts(taker, std::move(item));
}

int XchPcFolderAccepts(CExchangeItemRef item) {
    return item && OneOf(item->GetKind(), {kXchKindRealHandheld, kXchKindVirtualHandheld, kXchKindImageFile,
                                           kXchKindFile, kXchKindXtlFile, kXchKindAddinAppFile,
                                           kXchKindAddinLanguageFile, kXchKindPcFolder})
               ? 1
               : 0;
}

int XchAssistantFolderAccepts(CExchangeItemRef item) {
    if (!item) return 0;
    const CExchangeItemRef device = item->GetChildDevice();
    if (device && device->GetKind() == kXchKindRealHandheld) return 0;
    return OneOf(item->GetKind(),
                 {kXchKindHandheldFolder, kXchKindStorageArea, kXchKindPcFolder, kXchKindPcPathFolder})
               ? 0
               : 1;
}

int XchActiveDocumentFolderAccepts(CExchangeItemRef held, CExchangeItemRef item) {
    if (!item || item->GetKind() != kXchKindVirtualHandheld) return 0;
    if (!held) return 1;
    return XchCompareDisplayNames(item->GetName(), held->GetName()) != 0 ? 1 : 0;
}

}  // namespace tl
