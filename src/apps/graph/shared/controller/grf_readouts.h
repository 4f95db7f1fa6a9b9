// GrfReadouts: what trace, G-Solve and the sketch commands show of the
// cursor's graph on a graph controller's owner: the read-out boxes, the
// blinking trace cursor and the selection mark (both children of the
// sub-view once made), the prompt and the formula line, and the value
// offered to the table beside.
#pragma once

#include "numbers/bcd_types.h"

namespace tl {

class GraphController;
class GrfTraceCursor;
class GuiBitmapButton;
struct GrfPlotSession;

class GrfReadouts {
public:
    explicit GrfReadouts(GraphController& controller) : c_(controller) {}
    GrfReadouts(const GrfReadouts&) = delete;
    GrfReadouts& operator=(const GrfReadouts&) = delete;

    // The read-out boxes of the session's point by its read-out class.
    void TraceReadout(const GrfPlotSession& session);
    void ShowXcYc(const BcdReal& x, const BcdReal& y);
    // One read-out box's label and value.
    void SetReadout(int box, const char* label, const BcdReal& value, int digits);
    void RemoveReadoutBoxes();
    // The boxes the session's read-out class shows, made empty.
    void ShowReadoutBoxes(GrfPlotSession& session);
    // The trace cursor and the selection mark deleted, the boxes removed.
    void RemoveMarksAndReadouts();
    // The blinking cross over the session's point (PixX, PixY), made once
    // and added to the sub-view; at (0, 0) while the point is outside.
    void ShowTraceCursor(bool small);
    // The second mark (the selection picture) over the session's (PixX2,
    // PixY2), made once and added to the sub-view; at (0, 0) while outside.
    void ShowSelectionMark();
    GrfTraceCursor* TraceCursor() const { return traceCursor_; }
    GuiBitmapButton* SelectionMark() const { return selectionMark_; }
    // When the application's other window is the table window, the value
    // becomes the controller's TraceValue and the table is told: 0.
    int OfferValueToTable(const BcdReal& value, int flag);
    // The prompt line shows the command's title.
    void ShowCommandTitle(int command);
    // The formula line shows the item's formula with its name and relation
    // (index mod 100; index / 100 a second item), or its text as it is.
    void ShowItemFormula(int index, bool raw);

private:
    GraphController& c_;
    GrfTraceCursor* traceCursor_ = nullptr;     // a child of the sub-view once made
    GuiBitmapButton* selectionMark_ = nullptr;  // likewise
};

}  // namespace tl
