// Items for the Exchange tests: a device root that lists its folders and
// variables from a fake back-end, the folder and variable items it makes, and
// a plain item of any kind for the defaults of the base class.
#pragma once

#include <functional>
#include <string>

#include "exchange/items/xch_item.h"
#include "exchange/items/xch_root_items.h"
#include "xch_fake_backend.h"

namespace tl::test {

// An item whose answers are the base class's; it can report its destruction.
class FakeItem : public CExchangeItem {
public:
    FakeItem(CExchangeItemRef parent, std::string name, CGlyphCache* glyphs = nullptr,
             CQExchangeDocument* document = nullptr, int kind = kXchKindFile)
        : CExchangeItem(document, std::move(parent), std::move(name), glyphs), kind_(kind) {}
    ~FakeItem() override {
        if (onDestroy) onDestroy(GetName());
    }

    int GetKind() override { return kind_; }
    std::string GetPath() override;
    int GetImage() override { return 6; }
    int LoadContextMenu(XchMenu&) override { return 0; }
    int CanAccept(CExchangeItemRef) override { return 1; }
    void SetInfo(const CItemInfo& info) override {
        lastInfo = info;
        ++infoCount;
    }

    std::function<void(const std::string&)> onDestroy;
    CItemInfo lastInfo;
    int infoCount = 0;

private:
    int kind_;
};

// A folder of the fake back-end: makes its children by what the back-end
// holds under their names.
class FakeFolderItem : public FakeItem {
public:
    FakeFolderItem(CQExchangeDocument* document, CExchangeItemRef parent, const std::string& name,
                   CGlyphCache* glyphs);
    CExchangeItemRef CreateChild(const std::string& name) override;
};

// The root of a fake device: a root with listener lists whose children come
// from the back-end it holds.
class FakeDeviceRoot : public CHiddenEventRootItem {
public:
    explicit FakeDeviceRoot(FakeBackend* backend, CGlyphCache* glyphs = nullptr,
                            CQExchangeDocument* document = nullptr);

    void Populate() override { CExchangeItem::Populate(); }
    CExchangeItemRef CreateChild(const std::string& name) override;
    CExchangeClient* GetChildClient() override { return backend_; }
    CExchangeSession* GetChildSession() override { return backend_; }
    CExchangeSession* GetSession() override { return backend_; }
    CExchangeItemRef GetChildDevice() override { return CExchangeItemRef(this); }
    CExchangeItemRef GetDevice() override { return CExchangeItemRef(this); }

    FakeBackend* Backend() const { return backend_; }

private:
    FakeBackend* backend_;
};

// Makes a child of a fake device as the back-end holds it: a folder item for
// a folder, a file item for anything else (no child when it holds nothing of
// that name).
CExchangeItemRef FakeCreateChild(CExchangeItem& parent, FakeBackend* backend, const std::string& name);

}  // namespace tl::test
