// The notebook and the clipboard: copies of rows in a detached document,
// pasting rows, boxes and texts as rows, and the page as Rich Text. The
// window owns one; it keeps no state of its own beyond the window.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/notefolio/nfo_selection.h"

namespace tl {

class GuiObject;
class MbString;
class MthBracketField;
class NfoDocument;
class NfoWindow;
class OsRtfWriter;
class RefHandle;
struct GuiMessage;

class NfoClipboard {
public:
    explicit NfoClipboard(NfoWindow& window) : window_(window) {}

    // Copies of the rows (only the covered part of a partly covered row) in a
    // detached document; none when a copy cannot be made.
    NfoDocument* CopyRows(const std::vector<NfoRowSpan>& spans);
    // Pastes the first of the clipboard's rows, box with line breaks or text
    // with line breaks, once; anything else goes to the current row's editor
    // (a lone picture becomes a Picture strip).
    std::uint16_t Paste(GuiMessage& message);
    std::uint16_t ForwardToCurrentEditor(GuiMessage& message);
    // Each inserts after `after`; false when the row limit or memory stopped
    // it early (the rows made so far stay).
    bool InsertRowsFrom(const NfoDocument& rows, GuiObject* after);
    bool PasteText(const MbString& text, GuiObject* after);
    bool PasteBox(const RefHandle& box, GuiObject* after);
    // Where pasted rows go: the row after which they belong (none: first).
    GuiObject* PasteInsertionPoint();
    // The page as Rich Text: calculation rows as math, text rows as text,
    // strips as their picture (or "<Container>" and the title), link rows as
    // geometry links.
    bool WriteRtf(OsRtfWriter& writer);

private:
    void FinishPaste(GuiObject* last);
    // A text row a paragraph to each of its lines.
    void WriteTextRowRtf(OsRtfWriter& writer, MthBracketField& row);

    NfoWindow& window_;
};

}  // namespace tl
