// The picture chooser: a control showing the current choice's picture beside
// a drop-down arrow; touching the arrow opens a grid of every choice's picture,
// where one is picked with the pen, or with the cursor keys and EXE.
#pragma once

#include <cstdint>

#include "base/gui_bitmap.h"
#include "gui/gui_bitmap_button.h"

namespace tl {

namespace GuiType {
constexpr uint8_t kIconButton = 83;
constexpr uint8_t kIconFace = 84;
constexpr uint8_t kIconGrid = 85;
}  // namespace GuiType

// One choice. A null picture ends the table; that entry's id, when not 0, is
// the control's signal id. The application owns the table; it must outlive
// the control.
struct GuiIconChoice {
    const GuiBitmap* picture = nullptr;
    uint16_t id = 0;
};

// Rows and columns of a grid for the last index: with the layout bit the grid
// size is the number of columns, else the number of rows.
struct GuiIconGridShape {
    int rows = 1;
    int columns = 1;
};
GuiIconGridShape GuiIconGridLayout(int lastIndex, int gridSize, bool layoutBit);

// The picture and the arrow of the control: a bitmap button whose pressed
// look follows the pen while the control routes it here.
class GuiIconFace : public GuiBitmapButton {
public:
    static constexpr uint16_t kStyle = 0x4001;
    static constexpr uint8_t kHeldPressed = 0x01;  // held pressed by the program
    static constexpr uint8_t kFramed = 0x02;       // drawn with a frame line

    GuiIconFace(const GuiRect& frame, const GuiBitmap* picture, uint16_t id);

    uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;

    void SetPressed(bool pressed);
    // Pressed when asked or held; repaints when the look changes.
    void ShowPressed(bool pressed);
    uint8_t FaceFlags() const { return faceFlags_; }

private:
    uint8_t faceFlags_ = kFramed;
};

class GuiIconGrid;

class GuiIconButton : public GuiBitmapButton {
public:
    static constexpr uint16_t kArrowId = 2000;
    static constexpr uint16_t kGridId = 2001;
    static constexpr uint16_t kFaceId = 2002;
    static constexpr uint16_t kTimer = 1;
    static constexpr int kMaxEntries = 256;
    // The grid's signals to its owner: 32144 + n.
    static constexpr uint16_t kGridSignalBase = GuiSignalType(kGridId, 0);
    static constexpr uint16_t kRepaintFace = 3855;

    GuiIconButton(int x, int y, const GuiIconChoice* table, int gridSize, bool layoutBit,
                  uint16_t style);
    // Right = x + extraWidth + 9, bottom = y + height.
    static GuiIconButton* GuiIconButtonSized(int x, int y, const GuiIconChoice* table, int gridSize,
                                             bool layoutBit, uint16_t style, int extraWidth,
                                             int height);
    ~GuiIconButton() override;

    uint16_t Message(GuiMessage& message) override;

    // Makes the index current; a negative index answers 0 and one past the
    // last answers the last index, both changing nothing.
    int ClampIndex(int index);
    void SelectByKey(uint16_t id, bool press);
    // 1 when the current choice's id is not in the new table (index 0 then).
    int SetItems(const GuiIconChoice* table, int gridSize, bool layoutBit);
    uint16_t CurrentId() const;
    int FindIndex(uint16_t id) const;
    // Entries less 1, at most 255; -1 for an empty table.
    int LastIndex() const;
    int SetDisabled(bool disabled, bool redraw);
    void OpenGrid();
    void CloseGrid();

    int CurrentIndex() const { return current_; }
    GuiIconGrid* Grid() const { return grid_; }
    GuiIconFace* Face() const { return face_; }
    GuiIconFace* Arrow() const { return arrow_; }
    GuiObject* PenTarget() const { return penTarget_; }
    int GridSize() const { return gridSize_; }
    bool LayoutBit() const { return (layout_ & 1) != 0; }
    const GuiIconChoice* Table() const { return table_; }

private:
    // A grid deleted with the tree it hangs in is forgotten.
    friend class GuiIconGrid;

    GuiIconButton(const GuiRect& frame, const GuiIconChoice* table, int gridSize, bool layoutBit,
                  uint16_t style);
    uint16_t SignalId() const;
    // Posts signal n to the parent with the current entry's id as its word.
    void Signal(unsigned n);
    void RoutePen(GuiMessage& message);
    void SendTo(GuiObject* object, uint16_t type, uint32_t point);
    void ReleaseCapture();

    GuiObject* penTarget_ = nullptr;
    GuiIconGrid* grid_ = nullptr;
    GuiIconFace* face_ = nullptr;
    GuiIconFace* arrow_ = nullptr;
    const GuiIconChoice* table_ = nullptr;
    uint8_t current_ = 0;
    uint8_t gridSize_ = 1;
    uint8_t layout_ = 0;
    uint8_t disabled_ = 0;
};

// The pop-up of all choices: a topmost window that captures keys and never
// takes the focus. It signals its owner with messages 32144 + n.
class GuiIconGrid : public GuiObject {
public:
    static constexpr uint8_t kLayoutBit = 0x01;
    static constexpr uint8_t kPenHeld = 0x02;

    GuiIconGrid(GuiIconButton* owner, const GuiRect& cell, const GuiRect& frame, uint16_t id,
                uint16_t style);
    ~GuiIconGrid() override;

    uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;

    // 1-based row and column of an index, and back.
    void IndexToCell(int index, int& row, int& column) const;
    int CellToIndex(int row, int column) const;
    // The index under the point, -1 for none.
    int CellAt(uint32_t point) const;
    void Highlight(int index);
    // Steps the highlight by rows or by columns, wrapping, until it lands on a
    // valid index.
    void MoveRows(int step);
    void MoveColumns(int step);

    int Highlighted() const { return highlight_; }
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    int LastIndex() const { return last_; }
    uint8_t GridFlags() const { return flags_; }

private:
    friend class GuiIconButton;

    int CellWidth() const { return cell_.right - cell_.left; }
    int CellHeight() const { return cell_.bottom - cell_.top; }
    GuiRect CellRect(int index) const;
    void DrawCell(GuiScreen& screen, int index, bool inverted);
    void SignalOwner(unsigned n);

    GuiIconButton* owner_;
    GuiRect cell_;
    int16_t highlight_ = -1;
    uint8_t last_ = 0;
    uint8_t rows_ = 1;
    uint8_t columns_ = 1;
    uint8_t flags_ = 0;
};

}  // namespace tl
