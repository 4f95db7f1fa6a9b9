#include "exchange/xtl_write_back.h"

#include <cctype>

#include "exchange/exchange_document.h"
#include "exchange/xch_messages.h"
#include "exchange/xch_state.h"
#include "exchange/xtl_file.h"

namespace tl {

namespace {

bool IsLeadByte(unsigned char c) {
    return c >= 0xEC && c <= 0xEE;
}

}  // namespace

bool XchSameNameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (IsLeadByte(x) && i + 1 < a.size()) {
            if (x != y || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        if (std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

int XtlItemFinder::Visit(CExchangeItemRef item) {
    if (found_) return 0;
    const int kind = item->GetKind();
    if (kind == kXchKindVirtualHandheld) {
        item->Populate();
        return 1;
    }
    if (item->GetStoreKind() != kind_) return 0;
    switch (kind) {
        case kXchKindHandheldFolder:
            if (!XchSameNameIgnoringCase(item->GetName(), folder_)) return 0;
            item->Populate();
            return 1;
        case kXchKindFile:
            if (XchSameNameIgnoringCase(item->GetName(), name_)) found_ = item;
            return 0;
        case kXchKindStorageArea:
            item->Populate();
            return 1;
        default:
            return 1;
    }
}

void XchWalkItemTree(CExchangeItemRef item, XtlItemFinder& finder) {
    if (!finder.Visit(item)) return;
    // A copy: populating a child may change the list being walked.
    const std::vector<CExchangeItemRef> children = item->Children();
    for (const CExchangeItemRef& child : children) XchWalkItemTree(child, finder);
}

void XchWriteBackOpenedFile(const std::string& folder, const std::string& name, std::uint32_t kind) {
    const XchWriteBackTargetRecord target = XchGlobals().writeBack;
    if (target.folder.empty() || target.name.empty() || kind != target.kind ||
        !XchSameNameIgnoringCase(folder, target.folder) || !XchSameNameIgnoringCase(name, target.name))
        return;
    McsBlockGuard guard;
    // A window's document may be alive (hidden): its glyphs stay the default.
    CGlyphCache* const glyphs = XchDefaultGlyphs();
    bool failed = false;
    {
        CQExchangeDocument document;
        XtlItemFinder finder(folder, name, kind);
        XchWalkItemTree(document.ActiveDocumentRoot(), finder);
        if (const CExchangeItemRef& item = finder.Found()) {
            XchBytes header;
            XchBytes data;
            if (item->ReadHeader(nullptr, header, 1) && item->ReadData(nullptr, data))
                failed = !XchWriteXtl(target.path, kind, folder, name, header, data);
        }
    }
    XchSetDefaultGlyphs(glyphs);
    // The variable itself was saved; only the exported copy is stale.
    if (failed)
        XchShowHostMessage(XchFormat("\"%s\" could not be written. It still holds the data from before this save.",
                                     {target.path}),
                           XchMessageIcon::kWarning);
}

}  // namespace tl
