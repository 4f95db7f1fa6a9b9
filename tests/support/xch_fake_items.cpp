#include "xch_fake_items.h"

namespace tl::test {

namespace {

template <class Item>
class FakeFactory final : public CChildFactory {
public:
    void Create(CExchangeItemRef& out, CQExchangeDocument* document, CExchangeItemRef parent,
                const std::string& name, CGlyphCache* glyphs) override {
        auto* item = new Item(document, std::move(parent), name, glyphs);
        out.Attach(item);
    }
};

class FakeFileItem final : public FakeItem {
public:
    FakeFileItem(CQExchangeDocument* document, CExchangeItemRef parent, const std::string& name, CGlyphCache* glyphs)
        : FakeItem(std::move(parent), name, glyphs, document, kXchKindFile) {
        SetDisplayName(name);
    }
};

}  // namespace

std::string FakeItem::GetPath() {
    const CExchangeItemRef parent = GetParent();
    const std::string above = parent ? parent->GetPath() : std::string();
    return FakeChildPath(above, GetName());
}

FakeFolderItem::FakeFolderItem(CQExchangeDocument* document, CExchangeItemRef parent, const std::string& name,
                               CGlyphCache* glyphs)
    : FakeItem(std::move(parent), name, glyphs, document, kXchKindHandheldFolder) {
    SetDisplayName(name);
}

CExchangeItemRef FakeFolderItem::CreateChild(const std::string& name) {
    return FakeCreateChild(*this, dynamic_cast<FakeBackend*>(GetChildClient()), name);
}

FakeDeviceRoot::FakeDeviceRoot(FakeBackend* backend, CGlyphCache* glyphs, CQExchangeDocument* document)
    : CHiddenEventRootItem(document, {}, {}, glyphs), backend_(backend) {}

CExchangeItemRef FakeDeviceRoot::CreateChild(const std::string& name) {
    return FakeCreateChild(*this, backend_, name);
}

CExchangeItemRef FakeCreateChild(CExchangeItem& parent, FakeBackend* backend, const std::string& name) {
    if (!backend) return {};
    const FakeBackend::Node* node = backend->Find(FakeChildPath(parent.GetPath(), name));
    if (!node) return {};
    if (node->folder) {
        FakeFactory<FakeFolderItem> factory;
        return parent.AddChild(name, parent.Glyphs(), factory, 0, 1, 0);
    }
    FakeFactory<FakeFileItem> factory;
    return parent.AddChild(name, parent.Glyphs(), factory, 0, 1, 0);
}

}  // namespace tl::test
