// The catalog page's list box of names over a list model, and the
// drop-down of the categories (a caption, an arrow button and a second list).
#pragma once

#include <cstdint>
#include <memory>

#include "gui/gui_window.h"

namespace tl {

struct GuiFont;
class GuiPrompt;
class OsKbdButton;

class OsKbdListModel {
public:
    virtual ~OsKbdListModel() = default;
    virtual int Count() const = 0;
    // The row's text; null when there is none.
    virtual const char* ItemText(int index) = 0;
    virtual std::unique_ptr<OsKbdListModel> Clone() const = 0;
};

// A fixed array of texts up to its null entry (not owned).
class OsKbdStringListModel : public OsKbdListModel {
public:
    explicit OsKbdStringListModel(const char* const* texts);
    int Count() const override { return count_; }
    const char* ItemText(int index) override;
    std::unique_ptr<OsKbdListModel> Clone() const override;

private:
    int count_ = 0;
    const char* const* texts_;
};

class OsKbdCatalogList : public GuiWindow {
public:
    static constexpr uint8_t kType = 154;
    static constexpr uint16_t kTwoTap = 0x0001;
    static constexpr int kFontId = 8;

    OsKbdCatalogList(const GuiRect& rect, const OsKbdListModel* model, uint16_t id, uint16_t style);

    uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;
    void Resize(const GuiRect& frame) override;
    void VerticalScrollRange(GuiScrollInfo& out) const override;

    // Keeps a copy of the model (null: none).
    void SetModel(const OsKbdListModel* model);
    OsKbdListModel* Model() const { return model_.get(); }
    void ScrollTo(int row);
    void MoveSelection(int delta);
    void SetSelection(int row) { selection_ = int16_t(row); }
    const char* SelectedText() const;
    int IndexAt(int y) const;

    int Selection() const { return selection_; }
    int FirstRow() const { return firstRow_; }
    int RowCount() const { return rowCount_; }
    int VisibleRows() const { return visibleRows_; }
    void SetTwoTap(bool on) {
        flags_ = on ? uint16_t(flags_ | kTwoTap) : uint16_t(flags_ & ~kTwoTap);
    }
    // Invalidates and draws the list now.
    void Redraw();

private:
    void Recompute();
    // Recompute, again when the scroll bar came or went.
    void RecomputeAll();
    void DrawItem(GuiScreen& s, int row, int y, bool fill);
    bool Highlighted() const;

    const GuiFont* font_;
    int16_t rowCount_ = 0;
    int16_t visibleRows_ = 1;
    int16_t rowHeight_ = 1;
    int16_t firstRow_ = 0;
    int16_t selection_ = -1;
    int16_t lastTapped_ = -1;
    uint16_t flags_ = 0;
    std::unique_ptr<OsKbdListModel> model_;
};

class OsKbdCatalogDropDown : public GuiWindow {
public:
    static constexpr uint16_t kButtonId = 1000;
    static constexpr uint16_t kListId = 1001;
    static constexpr int kFoldedHeight = 11;

    OsKbdCatalogDropDown(const GuiRect& rect, uint16_t id, const OsKbdListModel* model);

    uint16_t Message(GuiMessage& message) override;
    void AddStatus(uint16_t bits) override;

    void Fold();
    void Unfold();
    bool IsFolded() const { return frame_.Height() <= kFoldedHeight; }
    OsKbdCatalogList* List() const { return list_; }
    GuiPrompt* Caption() const { return caption_; }
    OsKbdButton* Button() const { return button_; }

private:
    void ResizeHeight(int height);
    void EndCapture();

    GuiPrompt* caption_ = nullptr;
    OsKbdButton* button_ = nullptr;
    OsKbdCatalogList* list_ = nullptr;
    int unfoldedHeight_;
};

}  // namespace tl
