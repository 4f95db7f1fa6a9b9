// The cell viewer: the grid's current cell in natural display, its value
// above its formula, each half under a check box that switches it on or off.
// It follows the grid's current cell.
#pragma once

#include <cstdint>

#include "apps/spreadsheet/sheet_ref.h"
#include "gui/gui_window.h"
#include "os/os_app_view.h"

namespace tl {

class GuiCheckBox;
class MthEditBox;
class SheetDocument;
class SheetGridView;
class SheetWindow;

class SheetCellViewerPane : public GuiWindow {
public:
    static constexpr std::uint16_t kFormulaId = 2500;
    static constexpr std::uint16_t kValueId = 2501;
    static constexpr std::uint16_t kValueCheckId = 2502;
    static constexpr std::uint16_t kFormulaCheckId = 2503;
    static constexpr std::uint16_t kCheckStyle = 41025;
    static constexpr int kFieldLimit = 15360;

    explicit SheetCellViewerPane(const GuiRect& frame);

    std::uint16_t Message(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override;

    // The children made again for the cell (none: a space in both fields).
    void ShowCell(const SheetDocument& document, SheetCellRef cell);

    GuiCheckBox* ValueCheck() const { return valueCheck_; }
    GuiCheckBox* FormulaCheck() const { return formulaCheck_; }
    MthEditBox* ValueField() const { return valueField_; }
    MthEditBox* FormulaField() const { return formulaField_; }

private:
    void Layout();
    void DropChildren();

    GuiCheckBox* valueCheck_ = nullptr;
    GuiCheckBox* formulaCheck_ = nullptr;
    MthEditBox* valueField_ = nullptr;
    MthEditBox* formulaField_ = nullptr;
    bool valueOn_ = true;
    bool formulaOn_ = true;
};

class SheetCellViewerView : public OsAppView {
public:
    static constexpr std::uint8_t kWindowType = 229;
    static constexpr std::uint16_t kToPartner = 30616;
    static constexpr std::uint16_t kRefreshRequest = 42216;
    static constexpr std::uint16_t kRefreshSelf = 3845;

    SheetCellViewerView(const GuiRect& rect, SheetWindow* window);

    std::uint16_t Message(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override;
    const GuiMenuEntry* MenuDescription() override;

    // The grid's current cell shown again.
    virtual void Refresh();

    SheetCellViewerPane* Pane() const { return pane_; }
    SheetCellRef ShownCell() const { return shown_; }

private:
    void Show(const SheetDocument& document, SheetCellRef cell);

    SheetGridView* grid_ = nullptr;
    SheetCellViewerPane* pane_ = nullptr;
    SheetCellRef shown_;
};

}  // namespace tl
