// The grid's editing mode: while a formula is typed, tapping or dragging over
// cells writes their reference at the edit line's insertion point, each step
// of a drag replacing the reference of the step before.
#pragma once

#include <cstdint>
#include <string>

#include "apps/spreadsheet/sheet_pen_tools.h"

namespace tl {

class SheetEditLine;

class SheetEditTool : public SheetGridTool {
public:
    static constexpr std::uint16_t kMode = 6;

    // With clear the line starts empty; without, a text that is no formula
    // yet gets its "=".
    SheetEditTool(SheetGridView* grid, SheetEditLine* line, bool clear);
    SheetEditTool(const SheetEditTool& other) = default;
    ~SheetEditTool() override;

    std::uint16_t Kind() const override { return kMode; }
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    std::uint16_t Key(const GuiEvent& event) override;
    void Timer() override;
    GuiTool* Clone() const override { return new SheetEditTool(*this); }

    // The left and right parts taken again at the line's cursor.
    void Split();
    // The text put between the left and right parts; with keep it stays
    // there for the next insertion, else the next one replaces it.
    void Insert(const std::string& text, bool keep);
    // The line as it was when the mode began.
    void Restore();
    void SendKey(std::uint16_t code);
    void PassMessage(GuiMessage& message);
    void Clear();
    int Caret() const { return caret_; }
    bool Pointing() const { return pointing_; }
    const std::string& StartText() const { return start_; }
    const std::string& LeftPart() const { return left_; }
    const std::string& RightPart() const { return right_; }

private:
    void Extend(GuiPoint point);
    void Redraw();

    SheetEditLine* line_;
    int caret_ = 0;
    std::string start_;
    std::string left_;
    std::string right_;
    bool pointing_ = false;
};

}  // namespace tl
