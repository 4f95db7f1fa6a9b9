// The row layout of settings dialogs: a tree of items that wrap toolkit
// objects, rows that share out their width and place their items left to
// right, and columns that stack them. Items never own the objects they wrap;
// a box owns its items.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/gui_rect.h"

namespace tl {

class GuiObject;

namespace GuiLayoutFlag {
constexpr std::uint8_t kHorizontalMask = 0x03;  // 0 left, 1 right, 2 centre
constexpr std::uint8_t kVerticalMask = 0x0C;    // the same for top, bottom, centre
constexpr std::uint8_t kVerticalShift = 2;
// A row leaves the item's width alone.
constexpr std::uint8_t kFixed = 0x10;
// What construction clears; bits 5-7 are left as they are.
constexpr std::uint8_t kOwnBits = 0x1F;
}  // namespace GuiLayoutFlag

class GuiLayoutItem {
public:
    static constexpr std::uint8_t kDefaultGap = 4;

    explicit GuiLayoutItem(const GuiRect& natural = GuiRect())
        : natural_(natural), assigned_(natural) {}
    virtual ~GuiLayoutItem() = default;
    GuiLayoutItem(const GuiLayoutItem&) = delete;
    GuiLayoutItem& operator=(const GuiLayoutItem&) = delete;

    virtual void Apply() {}
    virtual void Place() {}
    virtual void Share() {}

    const GuiRect& Natural() const { return natural_; }
    void SetNatural(const GuiRect& r) { natural_ = r; }
    const GuiRect& Assigned() const { return assigned_; }
    void SetAssigned(const GuiRect& r) { assigned_ = r; }
    std::uint8_t Gap() const { return gap_; }
    void SetGap(std::uint8_t gap) { gap_ = gap; }
    std::uint8_t Flags() const { return flags_; }
    void SetFlags(std::uint8_t flags) { flags_ = flags; }
    bool IsFixed() const { return (flags_ & GuiLayoutFlag::kFixed) != 0; }
    void SetFixed(bool on) {
        flags_ =
            std::uint8_t(on ? flags_ | GuiLayoutFlag::kFixed : flags_ & ~GuiLayoutFlag::kFixed);
    }
    int HorizontalCode() const { return flags_ & GuiLayoutFlag::kHorizontalMask; }
    int VerticalCode() const {
        return (flags_ & GuiLayoutFlag::kVerticalMask) >> GuiLayoutFlag::kVerticalShift;
    }

private:
    GuiRect natural_;
    GuiRect assigned_;
    std::uint8_t gap_ = kDefaultGap;
    std::uint8_t flags_ = 0;
};

// Places its object inside the assigned cell at the object's own size.
class GuiLayoutWidget : public GuiLayoutItem {
public:
    explicit GuiLayoutWidget(GuiObject* object);
    void Apply() override;
    GuiObject* Object() const { return object_; }

private:
    GuiObject* object_;  // not owned
};

using GuiLayoutItemList = std::vector<std::unique_ptr<GuiLayoutItem>>;

class GuiLayoutBox : public GuiLayoutItem {
public:
    explicit GuiLayoutBox(std::uint8_t gap) { SetGap(gap); }

    // Share, Place, then every item's Apply in order.
    void Apply() override;

    void Append(std::unique_ptr<GuiLayoutItem> item) { items_.push_back(std::move(item)); }
    void DeleteItems() { items_.clear(); }
    const GuiLayoutItemList& Items() const { return items_; }

protected:
    GuiLayoutBox(const GuiRect& natural, std::uint8_t gap) : GuiLayoutItem(natural) { SetGap(gap); }

private:
    GuiLayoutItemList items_;
};

class GuiLayoutRow : public GuiLayoutBox {
public:
    GuiLayoutRow() : GuiLayoutBox(kDefaultGap) {}
    explicit GuiLayoutRow(const GuiRect& natural) : GuiLayoutBox(natural, kDefaultGap) {}
    static std::unique_ptr<GuiLayoutRow> GuiLayoutRowRect(const GuiRect& natural) {
        return std::make_unique<GuiLayoutRow>(natural);
    }
    // The free width goes to the items that are not fixed, in proportion to
    // their natural widths.
    void Share() override;
    // Left to right from the row's left plus the gap, all at the row's top.
    void Place() override;
};

class GuiLayoutColumn : public GuiLayoutBox {
public:
    static constexpr std::uint8_t kColumnGap = 3;
    GuiLayoutColumn() : GuiLayoutBox(kColumnGap) {}
    // Top to bottom from the column's top plus the gap, all at its left.
    void Place() override;
};

// ---- the visitors of one layout pass ----
class GuiLayoutVisitor {
public:
    virtual ~GuiLayoutVisitor() = default;
    virtual void Visit(GuiLayoutItem& item) = 0;
    void VisitAll(const GuiLayoutBox& box) {
        for (const auto& item : box.Items()) Visit(*item);
    }
};

class GuiLayoutApplyVisitor : public GuiLayoutVisitor {
public:
    void Visit(GuiLayoutItem& item) override { item.Apply(); }
};

// Natural sizes summed separately for fixed items and the others.
class GuiLayoutMeasure : public GuiLayoutVisitor {
public:
    void Visit(GuiLayoutItem& item) override;
    std::int16_t fixedWidth = 0;
    std::int16_t fixedHeight = 0;
    std::int16_t otherWidth = 0;
    std::int16_t otherHeight = 0;
};

class GuiLayoutShare : public GuiLayoutVisitor {
public:
    GuiLayoutShare(std::int32_t total, std::int32_t free)
        : total_(total), free_(free < 0 ? 0 : free) {}
    void Visit(GuiLayoutItem& item) override;

private:
    std::int32_t total_;
    std::int32_t free_;
};

// Moves each item's cell to the cursor, which then advances past it by the
// gap but never beyond the limit.
class GuiLayoutPlacer : public GuiLayoutVisitor {
public:
    GuiLayoutPlacer(const GuiRect& box, std::uint8_t gap, bool vertical);
    void Visit(GuiLayoutItem& item) override;
    GuiPoint Cursor() const { return cursor_; }

private:
    void Advance(const GuiRect& placed);

    GuiPoint cursor_;
    GuiPoint limit_;
    std::uint8_t gap_;
    bool vertical_;
};

// The rectangle moved (size kept) inside the box: horizontal code 1 to the
// right edge, 2 centred, else the left edge; the vertical code likewise.
GuiRect GuiLayoutAlign(const GuiRect& box, const GuiRect& rect, int horizontal, int vertical);

}  // namespace tl
