#include "exchange/items/xch_file_items.h"

#include <filesystem>
#include <system_error>

#include "exchange/items/xch_backend.h"
#include "exchange/items/xch_copy.h"
#include "exchange/items/xch_menu_set.h"
#include "exchange/items/xch_move.h"
#include "exchange/xch_dialogs.h"
#include "exchange/xch_job_scope.h"
#include "exchange/xch_messages.h"
#include "exchange/xch_names.h"
#include "exchange/xch_state.h"
#include "exchange/xch_text.h"

namespace tl {

namespace {

// The last component of a handheld path ("user_bin\x.tla").
std::string LastOfHandheldPath(const std::string& name) {
    const std::size_t cut = name.find_last_of("\\/");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

constexpr int kInstalledAddinMenu = 199;

}  // namespace

int XchFileHidingFlag() {
    return XchGlobals().fileHiding;
}

void XchSetFileHidingFlag(int flag) {
    XchGlobals().fileHiding = flag;
}

int XchDeleteImageFile(CExchangeItem& image) {
    return XchDeleteImageFileAt(image, image.GetName());
}

int XchDeleteImageFileAt(CExchangeItem& image, const std::string& path) {
    if (CExchangeClient* client = image.GetParentClient()) {
        CExchangeRequest request{CExchangeItemRef(&image)};
        client->DeleteItem(request);
    }
    std::error_code error;
    return std::filesystem::remove(path, error) ? 1 : 0;
}

CFileItem::CFileItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name, CGlyphCache* glyphs)
    : CExchangeItem(document, std::move(parent), std::move(name), glyphs) {
    SetDisplayName(XchDisplayNameOfStored(GetName()));
}

std::string CFileItem::GetPath() {
    const CExchangeItemRef parent = GetParent();
    return (parent ? parent->GetPath() : std::string()) + "\\" + GetName();
}

std::string CFileItem::GetColumnText(int column) {
    switch (column) {
        case 1: return typeText_;
        case 2: return sizeText_;
        case 3: return dateText_;
        default: return CExchangeItem::GetColumnText(column);
    }
}

int CFileItem::CopyTo(CProgressDialog* job, CExchangeItemRef destination) {
    if (!destination) return 0;
    CJobScope scope(job);
    if (job) {
        const CExchangeItemRef device = destination->GetChildDevice();
        job->SetTitle(XchFormat("Copying To \"%s\"", {device ? device->GetDisplayName() : std::string()}).c_str());
        job->SetText(XchFormat("Copying \"%s\" to \"%s\"", {GetDisplayName(), destination->GetDisplayName()}), 1);
    }
    XchBytes header;
    if (!ReadHeader(job, header, 1)) return 0;
    std::uint8_t condition = 0;
    if (!destination->CheckIncoming(job, header, GetName(), condition, 1)) {
        if (condition != 0) XchShowMemoryError(XchJobWindow(job), condition);
        return 0;
    }
    const int answer = XchAskVariableCondition(destination, XchJobWindow(job), CExchangeItemRef(this), condition);
    if (answer % kXchApplyToAll == kXchAnswerSkip) {
        scope.Succeed();
        return 1;
    }
    if (answer % kXchApplyToAll == kXchAnswerCancel) return 0;
    XchBytes data;
    if (!ReadData(job, data)) return 0;
    if (!destination->WriteChild(job, header, data, GetName())) return 0;
    CExchangeItemRef child = destination->FindChild(GetName());
    if (!child && destination->Loaded()) child = destination->CreateChild(GetName());
    // The new entry shows this item's type, size and date at once.
    if (child) child->SetInfo(CItemInfo(info_));
    scope.Succeed();
    return 1;
}

int CFileItem::MoveTo(CProgressDialog* job, CExchangeItemRef destination) {
    return XchMoveFileTo(job, *this, std::move(destination));
}

int CFileItem::LoadContextMenu(XchMenu& menu) {
    CMenuSet* menuSet = GetMenuSet();
    return menu.Load(menuSet ? menuSet->FileMenu(IsReadOnly()) : 0);
}

int CFileItem::ValidateName(const std::string& name) {
    const CExchangeItemRef parent = GetParent();
    return parent ? parent->ValidateName(name) : 1;
}

int CFileItem::GetMaxNameLength() {
    const CExchangeItemRef parent = GetParent();
    return parent ? parent->GetMaxNameLength() : CExchangeItem::GetMaxNameLength();
}

int CFileItem::Rename(const std::string& newName) {
    CExchangeClient* client = GetChildClient();
    return XchRenameInParent(*this, newName, client ? client->ItemSuffix() : std::string(), "File already exists");
}

int CFileItem::Delete() {
    CExchangeClient* client = GetParentClient();
    if (!client) return 0;
    CExchangeRequest request(CExchangeItemRef(this));
    return client->DeleteItem(request);
}

void CFileItem::SetInfo(const CItemInfo& info) {
    if (CExchangeClient* client = GetChildClient()) {
        typeText_ = client->TypeText(info.type);
        sizeText_ = client->SizeText(info.size);
        dateText_ = client->DateText(info.time);
    }
    info_ = info;
}

CInstalledAddinAppItem::CInstalledAddinAppItem(CQExchangeDocument* document, CExchangeItemRef parent,
                                               const std::string& name, CGlyphCache* glyphs)
    : CFileItem(document, std::move(parent), LastOfHandheldPath(name), glyphs) {
    SetDisplayName(XchRemoveExtension(GetName()));
}

int CInstalledAddinAppItem::LoadContextMenu(XchMenu& menu) {
    return menu.Load(kInstalledAddinMenu);
}

CInstalledAddinLanguageItem::CInstalledAddinLanguageItem(CQExchangeDocument* document, CExchangeItemRef parent,
                                                         const std::string& name, CGlyphCache* glyphs)
    : CFileItem(document, std::move(parent), LastOfHandheldPath(name), glyphs) {
    SetDisplayName(XchRemoveExtension(GetName()));
}

int CInstalledAddinLanguageItem::LoadContextMenu(XchMenu& menu) {
    return menu.Load(kInstalledAddinMenu);
}

std::string CInstalledAddinLanguageItem::GetColumnText(int column) {
    return column == 1 ? XchFixedTypeText(kXchKindInstalledAddinLanguage) : CFileItem::GetColumnText(column);
}

COwnSessionFileItem::COwnSessionFileItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name,
                                         CGlyphCache* glyphs, std::unique_ptr<CExchangeSession> session)
    : CFileItem(document, std::move(parent), std::move(name), glyphs), session_(std::move(session)) {}

COwnSessionFileItem::~COwnSessionFileItem() = default;

CExchangeStore* COwnSessionFileItem::GetStore() {
    return dynamic_cast<CExchangeStore*>(GetChildClient());
}

CExchangeClient* COwnSessionFileItem::GetChildClient() {
    return dynamic_cast<CExchangeClient*>(session_.get());
}

}  // namespace tl
