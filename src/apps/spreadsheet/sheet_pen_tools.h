// The grid's pen modes: what the pen does in the cell grid. Selecting a
// range (1), dragging the selection to copy it (3), receiving a drag from
// another object (4) and dragging a column's border in the header row (5).
// Editing a formula by pointing at cells (6) is SheetEditTool's.
#pragma once

#include <cstdint>
#include <memory>

#include "apps/spreadsheet/sheet_ref.h"
#include "base/gui_point.h"
#include "gui/gui_tool.h"

namespace tl {

struct GuiMessage;
class SheetClipData;
class SheetGridView;

class SheetGridTool : public GuiTool {
public:
    SheetGridTool(SheetGridView* grid, bool usesTimer);
    SheetGridTool(const SheetGridTool& other);
    // Stops the scroll timer and hides the target cell.
    ~SheetGridTool() override;

    std::uint16_t Kind() const override { return 0; }
    // Another object's drag enters or leaves the grid.
    virtual void DragEnter(GuiPoint point);
    virtual void DragLeave();
    // GuiMsg::kDraggedClip: the requester's slot gets clip data when the mode has some.
    virtual void ClipRequest(GuiMessage& message) { (void)message; }
    // The automatic scroll's tick: the drag follows the last point.
    virtual void Timer() {}

    SheetGridView* Grid() const { return grid_; }
    bool Active() const { return active_; }

protected:
    GuiPoint Point(const GuiEvent& event);

    SheetGridView* grid_;
    GuiPoint last_{0, 0};
    bool active_ = false;
    bool usesTimer_ = false;
};

class SheetSelectTool : public SheetGridTool {
public:
    explicit SheetSelectTool(SheetGridView* grid) : SheetGridTool(grid, false) {}
    ~SheetSelectTool() override;
    std::uint16_t Kind() const override { return 1; }
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    void Timer() override;
    GuiTool* Clone() const override { return new SheetSelectTool(*this); }
};

class SheetDragCopyTool : public SheetGridTool {
public:
    explicit SheetDragCopyTool(SheetGridView* grid);
    SheetDragCopyTool(const SheetDragCopyTool& other);
    ~SheetDragCopyTool() override;
    std::uint16_t Kind() const override { return 3; }
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    void DragEnter(GuiPoint point) override;
    void DragLeave() override;
    void ClipRequest(GuiMessage& message) override;
    void Timer() override;
    GuiTool* Clone() const override { return new SheetDragCopyTool(*this); }

private:
    std::unique_ptr<SheetClipData> clip_;
    SheetCellRef start_;
};

class SheetDropTool : public SheetGridTool {
public:
    explicit SheetDropTool(SheetGridView* grid) : SheetGridTool(grid, true) {}
    std::uint16_t Kind() const override { return 4; }
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    void DragEnter(GuiPoint point) override;
    void DragLeave() override;
    void Timer() override;
    GuiTool* Clone() const override { return new SheetDropTool(*this); }
};

class SheetColumnWidthTool : public SheetGridTool {
public:
    static constexpr int kMinWidth = 10;
    static constexpr int kMaxWidth = 80;

    explicit SheetColumnWidthTool(SheetGridView* grid) : SheetGridTool(grid, false) {}
    std::uint16_t Kind() const override { return 5; }
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    GuiTool* Clone() const override { return new SheetColumnWidthTool(*this); }

private:
    // A dotted line at the current x; drawn twice it is gone.
    void ToggleGuide();

    int column_ = -1;
    int startX_ = 0;
    int currentX_ = 0;
};

}  // namespace tl
