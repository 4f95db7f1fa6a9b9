#include "exchange/items/xch_copy.h"

#include <vector>

#include "exchange/items/xch_backend.h"
#include "exchange/items/xch_events.h"
#include "exchange/items/xch_file_items.h"
#include "exchange/xch_dialogs.h"
#include "exchange/xch_ui.h"

namespace tl {

namespace {

// Each child into the destination, in order, while every copy so far went.
bool CopyEach(CProgressDialog* job, const CExchangeItem& container, CExchangeItem& destination) {
    const std::vector<CExchangeItemRef> children = container.Children();
    for (const CExchangeItemRef& child : children)
        if (!destination.CopyInto(job, child)) return false;
    return true;
}

int CountDots(const std::string& name) {
    int dots = 0;
    for (const char c : name) dots += c == '.';
    return dots;
}

}  // namespace

XchWindow* XchJobWindow(CProgressDialog* job) {
    return job ? job->Parent() : XchMainWindow();
}

CExchangeItemRef XchCreateChildFolder(CExchangeItemRef item, const std::string& name) {
    if (!item) return {};
    CExchangeClient* client = item->GetChildClient();
    if (!client) return {};
    CExchangeRequest request(item);
    if (!client->CreateFolder(request, name)) return {};
    if (CExchangeItemRef child = item->FindChild(name)) return child;
    return item->CreateChild(name);
}

int XchCopyChildrenTo(CProgressDialog* job, CExchangeItem& container, CExchangeItemRef destination) {
    if (!destination) return 0;
    if (!container.Loaded()) container.Populate();
    if (!CopyEach(job, container, *destination.Get())) return 0;
    destination->Populate();
    destination->Notify(kXchEventChildrenChanged);
    return 1;
}

int XchCopyContentsTo(CProgressDialog* job, CExchangeItem& container, CExchangeItemRef destination) {
    if (!destination) return 0;
    container.DropPlaceholder();
    container.Populate();
    return CopyEach(job, container, *destination.Get()) ? 1 : 0;
}

int XchCopyFolderTo(CProgressDialog* job, CExchangeItem& folder, CExchangeItemRef destination) {
    const CExchangeItemRef target = XchCreateChildFolder(destination, folder.GetName());
    if (!target) return 0;
    folder.DropPlaceholder();
    folder.Populate();
    if (!CopyEach(job, folder, *target.Get())) return 0;
    target->Populate();
    target->Notify(kXchEventChildrenChanged);
    return 1;
}

CExchangeItemRef XchStorageAreaOf(CExchangeItem& handheld, std::uint32_t storeKind) {
    // The Notefolio area is made first, so it is met first.
    for (const CExchangeItemRef& child : handheld.Children())
        if (child->GetKind() == kXchKindStorageArea && child->GetStoreKind() == storeKind) return child;
    return {};
}

int XchHandheldCopyInto(CProgressDialog* job, CExchangeItem& handheld, CExchangeItemRef source) {
    if (!source) return 0;
    if (!handheld.Loaded()) handheld.Populate();
    const int kind = source->GetKind();
    if (kind == kXchKindRealHandheld || kind == kXchKindVirtualHandheld || kind == kXchKindAssistantFolder)
        return source->CopyTo(job, CExchangeItemRef(&handheld));
    const CExchangeItemRef area = XchStorageAreaOf(handheld, source->GetStoreKind());
    return area ? area->CopyInto(job, source) : 0;
}

int XchRealHandheldCopyInto(CProgressDialog* job, CExchangeItem& handheld, CExchangeItemRef source) {
    if (!source) return 0;
    if (!handheld.Loaded()) handheld.Populate();
    const int kind = source->GetKind();
    const char* folder = nullptr;
    if (kind == kXchKindInstalledAddinApp || kind == kXchKindAddinAppFile) folder = "user_bin";
    if (kind == kXchKindInstalledAddinLanguage || kind == kXchKindAddinLanguageFile) folder = "resources";
    if (folder) {
        if (const CExchangeItemRef target = handheld.FindChild(folder)) return target->CopyInto(job, source);
    }
    return XchHandheldCopyInto(job, handheld, std::move(source));
}

int XchHandheldCopyTo(CProgressDialog* job, CExchangeItem& handheld, CExchangeItemRef destination) {
    if (!destination) return 0;
    destination->Populate();
    if (!handheld.Loaded()) handheld.Populate();
    if (destination->GetKind() == kXchKindStorageArea) {
        const CExchangeItemRef area = XchStorageAreaOf(handheld, destination->GetStoreKind());
        return area ? area->CopyTo(job, destination) : 0;
    }
    const CExchangeItemRef notefolios = XchStorageAreaOf(handheld, kXchStoreFlash);
    const CExchangeItemRef otherData = XchStorageAreaOf(handheld, kXchStoreMainMemory);
    if (!notefolios || !otherData) return 0;
    if (!destination->CopyInto(job, notefolios)) return 0;
    return destination->CopyInto(job, otherData);
}

int XchVirtualHandheldCopyTo(CProgressDialog* job, CExchangeItem& handheld, CExchangeItemRef destination) {
    if (!destination) return 0;
    const int kind = destination->GetKind();
    if (kind == kXchKindRealHandheld || kind == kXchKindVirtualHandheld || kind == kXchKindStorageArea)
        return XchHandheldCopyTo(job, handheld, std::move(destination));
    // No header and no data: the PC folder's client copies the document file.
    const std::string& name = handheld.GetName();
    if (!destination->WriteChild(job, {}, {}, name)) return 0;
    if (destination->Loaded() && !destination->FindChild(name)) destination->CreateChild(name);
    return 1;
}

int XchStorageAreaCopyInto(CProgressDialog* job, CExchangeItem& area, CExchangeItemRef source) {
    if (!source) return 0;
    if (source->GetKind() != kXchKindFile) return source->CopyTo(job, CExchangeItemRef(&area));
    const CExchangeItemRef holder = source->GetParent();
    if (!holder) return 0;
    const CExchangeItemRef folder = XchCreateChildFolder(CExchangeItemRef(&area), holder->GetName());
    return folder ? source->CopyTo(job, folder) : 0;
}

int XchCopyAddinAppFileTo(CProgressDialog* job, CFileItem& file, CExchangeItemRef destination) {
    if (CountDots(file.GetName()) > 1) {
        CMessageDialog dialog(XchJobWindow(job));
        dialog.SetText("Filenames with . are not allowed", 1);
        dialog.Run();
        return 0;
    }
    return file.CFileItem::CopyTo(job, std::move(destination));
}

}  // namespace tl
