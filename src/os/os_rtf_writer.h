// What an application window writes its page into when the host copies or
// prints it as Rich Text. The conversion library implements it; the OS only
// names it, so that views can write themselves without linking that library.
#pragma once

#include <cstdint>

namespace tl {

class GuiObject;
class MthBracketField;
class MthEndField;
class MthLineField;

class OsRtfWriter {
public:
    virtual ~OsRtfWriter() = default;

    // A copy of the row is rendered as a picture, aligned as the row is.
    virtual void WriteMathRow(const MthLineField& row) = 0;
    // Formatted text, or a picture of the row in picture mode.
    virtual void WriteTextRow(const MthBracketField& row) = 0;
    virtual void WriteGeometryLink(const MthEndField& row) = 0;
    // A paragraph of handheld text, left aligned.
    virtual void WriteText(const char* text) = 0;
    // Takes the window and deletes it before returning.
    virtual void RenderWindow(GuiObject* window) = 0;

    // Non-zero while printing: text rows become pictures too.
    virtual int32_t PictureMode() const = 0;
    // Handheld pixels that rows are stretched to (0: their own width), and the
    // height of one page of text boxes.
    virtual int32_t CellWidth() const = 0;
    virtual int32_t CellHeight() const = 0;
};

}  // namespace tl
