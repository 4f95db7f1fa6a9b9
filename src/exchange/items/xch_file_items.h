// The file items: a handheld variable or flash file (kind 6) with the type,
// size and date texts of its list columns, the installed add-ins, and the
// base of the PC files that carry their own back-end.
#pragma once

#include <memory>

#include "exchange/items/xch_item.h"

namespace tl {

// Files and variables show in the trees only while the active-document tree
// view exists: it clears this process-wide flag (1 at start) for its life.
int XchFileHidingFlag();
void XchSetFileHidingFlag(int flag);

// The delete of an ".fls" or ".mcs" image whose stored name is its path: the
// back-end is told (its answer aside), then the file goes; 1 when it went.
int XchDeleteImageFile(CExchangeItem& image);
// The same for an image whose file lies at that path.
int XchDeleteImageFileAt(CExchangeItem& image, const std::string& path);

class CFileItem : public CExchangeItem {
public:
    CFileItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name, CGlyphCache* glyphs);

    int GetKind() override { return kXchKindFile; }
    int GetImage() override { return 6; }
    int HiddenInTree() override { return XchFileHidingFlag(); }
    CExchangeItemRef CreateChild(const std::string&) override { return {}; }
    // The parent's path, a backslash and the stored name.
    std::string GetPath() override;
    std::string GetColumnText(int column) override;
    int CanOpen() override { return 0; }
    // Copies this variable or file into the destination, asking about what
    // is there already.
    int CopyTo(CProgressDialog* job, CExchangeItemRef destination) override;
    // Moved by the back-end that holds it.
    int MoveTo(CProgressDialog* job, CExchangeItemRef destination) override;
    int LoadContextMenu(XchMenu& menu) override;
    int CanAccept(CExchangeItemRef) override { return 0; }
    int ValidateName(const std::string& name) override;
    int GetMaxNameLength() override;
    int Rename(const std::string& newName) override;
    void Populate() override {}
    int Delete() override;
    // Takes the client's texts for the information, then the information.
    void SetInfo(const CItemInfo& info) override;
    void AddOrUpdateChild(const CItemInfo& info) override { SetInfo(info); }

    const CItemInfo& Info() const { return info_; }

private:
    std::string typeText_;
    std::string sizeText_;
    std::string dateText_;
    CItemInfo info_;
};

// An installed add-in: the stored name is the last component of the name
// given, the display name that without extension.
class CInstalledAddinAppItem : public CFileItem {
public:
    CInstalledAddinAppItem(CQExchangeDocument* document, CExchangeItemRef parent, const std::string& name,
                           CGlyphCache* glyphs);

    int GetKind() override { return kXchKindInstalledAddinApp; }
    int GetImage() override { return 8; }
    int LoadContextMenu(XchMenu& menu) override;
};

class CInstalledAddinLanguageItem : public CFileItem {
public:
    CInstalledAddinLanguageItem(CQExchangeDocument* document, CExchangeItemRef parent, const std::string& name,
                                CGlyphCache* glyphs);

    int GetKind() override { return kXchKindInstalledAddinLanguage; }
    int GetImage() override { return 8; }
    int LoadContextMenu(XchMenu& menu) override;
    std::string GetColumnText(int column) override;
};

// A file that owns its session, which also serves as the client of what the
// file holds; the file is its own device.
class COwnSessionFileItem : public CFileItem {
public:
    COwnSessionFileItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name,
                        CGlyphCache* glyphs, std::unique_ptr<CExchangeSession> session);
    ~COwnSessionFileItem() override;

    CExchangeSession* GetSession() override { return GetChildSession(); }
    CExchangeSession* GetChildSession() override { return session_.get(); }
    CExchangeItemRef GetDevice() override { return CExchangeItemRef(this); }
    CExchangeItemRef GetChildDevice() override { return CExchangeItemRef(this); }
    CExchangeStore* GetStore() override;
    CExchangeClient* GetChildClient() override;

private:
    std::unique_ptr<CExchangeSession> session_;
};

}  // namespace tl
