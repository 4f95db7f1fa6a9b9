// The "mth" and "2D" pages of the soft keyboard. Both share a number and
// operator area (right and top), a view area on the left that follows the
// selected key of the bottom row, and the bottom row itself. "mth" types
// function names and signs; "2D" sends the math editor's template commands.
#pragma once

#include <cstdint>

#include "os/dialogs/keyboard/os_kbd_page.h"

namespace tl {

class OsKbdKeyGrid;
class OsKbdKeyRow;
class OsKbdPanel;

class OsKbdKeyPage : public OsKbdPage {
public:
    static constexpr std::uint16_t kTrig = 2257;
    static constexpr std::uint16_t kCalcMth = 2258;
    static constexpr std::uint16_t kOptn = 2259;
    static constexpr std::uint16_t kVar = 2260;
    static constexpr std::uint16_t kCalc2D = 2261;
    static constexpr std::uint16_t kAdv = 2262;

    // The view shown for a selected command id.
    virtual OsKbdPanel* PanelFor(std::uint16_t id) const = 0;
    void SelectionChanged(std::uint16_t oldId, std::uint16_t newId) override;

    OsKbdKeyRow* Row() const { return row_; }
    OsKbdPanel* DefaultView() const { return default_; }
    OsKbdPanel* CurrentView() const { return PanelFor(selected_); }

protected:
    explicit OsKbdKeyPage(const GuiRect& rect);
    // The number area, the top rows, the OPTN and VAR views.
    void BuildCommon();
    // The bottom row of the keys (5 of them); EXE keeps its width.
    void BuildRow(const struct OsKbdRowKey* keys);
    // A view was chosen; "mth" changes its command grid's set.
    virtual void ViewChosen(std::uint16_t) {}

    int X0() const { return client_.left; }
    int Y0() const { return client_.top; }
    int X1() const { return client_.right; }

    OsKbdPanel* fullTop_ = nullptr;
    OsKbdPanel* shortTop_ = nullptr;
    OsKbdPanel* default_ = nullptr;
    OsKbdPanel* optn_ = nullptr;
    OsKbdPanel* var_ = nullptr;
    OsKbdKeyRow* row_ = nullptr;
    std::uint16_t selected_ = 0;
};

class OsKbdMathPage : public OsKbdKeyPage {
public:
    explicit OsKbdMathPage(const GuiRect& rect);
    OsKbdPanel* PanelFor(std::uint16_t id) const override;
    OsKbdKeyGrid* CommandGrid() const { return commands_; }

protected:
    void ViewChosen(std::uint16_t id) override;

private:
    OsKbdPanel* trig_ = nullptr;
    OsKbdKeyGrid* commands_ = nullptr;
};

class OsKbd2DPage : public OsKbdKeyPage {
public:
    explicit OsKbd2DPage(const GuiRect& rect);
    OsKbdPanel* PanelFor(std::uint16_t id) const override;

private:
    OsKbdPanel* calc_ = nullptr;
    OsKbdPanel* adv_ = nullptr;
};

}  // namespace tl
