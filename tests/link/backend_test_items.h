// An item for the back-end tests: a fixed path, and a record of the entries
// a listing reports to it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/xch_fake_items.h"

namespace tl::test {

class ListedItem final : public FakeItem {
public:
    ListedItem(CExchangeItemRef parent, std::string name, int kind, std::string path, CExchangeStore* holder = nullptr)
        : FakeItem(std::move(parent), std::move(name), nullptr, nullptr, kind),
          path_(std::move(path)),
          holder_(holder) {}
    std::string GetPath() override { return path_; }
    CExchangeStore* GetParentStore() override { return holder_ ? holder_ : FakeItem::GetParentStore(); }
    void AddOrUpdateChild(const CItemInfo& info) override { entries.push_back(info); }

    static std::vector<CItemInfo>& Entries(const CExchangeItemRef& item) {
        return static_cast<ListedItem*>(item.Get())->entries;
    }
    std::vector<CItemInfo> entries;

private:
    std::string path_;
    CExchangeStore* holder_;
};

// The texts of the dialogs a fake user interface was shown, "title: text".
template <class Ui>
std::vector<std::string> ShownTexts(const Ui& ui) {
    std::vector<std::string> texts;
    for (const auto& s : ui.shown) texts.push_back(s.title + ": " + s.text);
    return texts;
}

}  // namespace tl::test
