// The edit line with drag and drop of its selection (inside the field or onto
// another one), scrolling while the pen rests near an edge during a drag, and
// one level of undo that the running application triggers through its input
// handler. Its maximum length always counts bytes.
#pragma once

#include <cstdint>

#include "base/gui_point.h"
#include "base/mb_string.h"
#include "gui/gui_edit_line.h"
#include "gui/os_client_hook.h"

namespace tl {

class GuiEditLineEx : public GuiEditLine, public OsClientHook {
public:
    static constexpr uint16_t kEdgeTimer = 1;
    static constexpr int32_t kEdgeFirstTicks = 18;
    static constexpr int32_t kEdgePeriodTicks = 9;

    enum DragState { kNoDrag = 0, kPressedInSelection = 1, kDragging = 2 };
    enum EdgeZone { kNoEdge = 0, kLeftEdge = 1, kRightEdge = 2 };

    GuiEditLineEx(const GuiRect& frame, const char* text, uint16_t id, uint16_t style,
                  int maxLength);
    // At (x, y), as wide as the text (plus 5) and as high as it: the
    // statistics result tables place their lines by position.
    GuiEditLineEx(int x, int y, const char* text, uint16_t id, uint16_t style, int maxLength);
    ~GuiEditLineEx() override;

    uint16_t Message(GuiMessage& message) override;
    // The drop mark goes before the line moves.
    void Resize(const GuiRect& frame) override;
    // Asks the field the drag started from for its text; true when one came.
    virtual bool FetchDraggedText(MbString& out);

    // ---- the input handler: the application's undo swaps with the previous text ----
    void Run() override { SwapWithPrevious(); }
    bool KeepAlive() override { return true; }
    void Finish() override { ForgetPrevious(); }

    // The boundary among the shown characters nearest to the screen x.
    int OffsetAtX(int x);
    // Where the offset (clipped to the shown part) is drawn.
    GuiPoint PointOfOffset(int offset);
    void ShowOffset(int offset);
    void TextString(MbString& out) const;
    void SelectedText(MbString& out) const;
    // Inserts the text's first line at the offset; with move, the shown
    // selection is cut out first. Only editable fields change.
    void InsertTextAt(const char* text, int offset, bool move);
    void DropText(const char* text, int penX, bool move);
    void ClickAt(uint32_t penPoint);
    void ShowDropMark(int penX);
    void HideDropMark();
    bool PenInSelection(int x);
    void SwapWithPrevious();
    void ForgetPrevious() { previous_ = MbString(); }
    // Starts or stops edge scrolling as the pen's x enters or leaves a zone.
    void TrackEdge(int x);
    // One step of edge scrolling in the current zone.
    void EdgeStep();

    int DragStateValue() const { return dragState_; }
    int EdgeZoneValue() const { return edgeZone_; }
    const MbString& PreviousText() const { return previous_; }
    bool DropMarkShown() const { return dropShown_ != 0; }
    GuiPoint DropPoint() const { return dropPoint_; }

private:
    int ZoneOf(int x) const;
    void StopEdge();
    void ShowDropMarkAt(GuiPoint point);
    // Hides the caret and draws the field again after a change from outside.
    void Refresh();
    void PenMoved(const GuiMessage& message);
    void PenDown(GuiMessage& message);
    void PenUp(GuiMessage& message);
    uint16_t Edited(GuiMessage& message);
    void AnswerDraggedText(const GuiMessage& message);

    int32_t dragState_ = kNoDrag;
    int32_t edgeZone_ = kNoEdge;
    MbString previous_;
    uint8_t dropShown_ = 0;
    GuiPoint dropPoint_;
};

}  // namespace tl
