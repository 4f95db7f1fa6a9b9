// The text member of text-bearing widgets (prompts, buttons, text boxes, edit
// lines): a handheld text, either the caller's or an own copy, and the font it
// is measured and drawn in.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/gui_font.h"

namespace tl {

class GuiTextHolder {
public:
    // The longest text held; longer texts are cut (the handheld's string limit).
    static constexpr int kMaxBytes = 0x7FFF;

    // With copy, the holder keeps its own copy of the text (tabs as they are);
    // without, it points at the caller's text, which must outlive it.
    GuiTextHolder(const char* text, bool copy, int fontId);
    // No text yet.
    GuiTextHolder(bool copy, int fontId);
    virtual ~GuiTextHolder();
    GuiTextHolder(const GuiTextHolder&) = delete;
    GuiTextHolder& operator=(const GuiTextHolder&) = delete;

    // An owning holder copies the text (growing its buffer only when it is too
    // small) and turns its tabs into blanks; a null or empty text drops the
    // text. Widgets override SetText and SetFont to redraw after the change.
    virtual void SetText(const char* text);
    virtual void SetFont(const GuiFont* font);
    virtual const GuiFont* GetFont() const;

    // Makes a holder that points at the caller's text keep its own copy.
    void MakeOwnCopy();
    // The byte at the position is a lead byte (0xEC..0xEE); false outside the text.
    bool IsLeadAt(int position) const;

    // The text, or null for none.
    const char* Text() const { return text_; }
    // The owned buffer, for editing in place (capacity bytes); null when the
    // text is the caller's or there is none.
    char* Buffer() { return ownsCopy_ ? buffer_.get() : nullptr; }
    // Byte length + 1; 0 for no text.
    uint16_t Length() const { return length_; }
    // Size of the owned buffer; 0 when not owning.
    uint16_t Capacity() const { return capacity_; }
    bool OwnsCopy() const { return ownsCopy_; }

protected:
    // Raises (or lowers) the longest text held, for widgets that hold more
    // than a string; at most 0xFFFE so that the length + 1 stays 16-bit.
    void SetByteLimit(int limit);

    const GuiFont* font_;
    const char* text_ = nullptr;
    uint16_t length_ = 0;
    uint16_t capacity_ = 0;
    bool ownsCopy_;

private:
    int HeldBytes(const char* text) const;

    // Replaces the owned buffer by a new one of the given size.
    void Allocate(uint16_t capacity);
    // Forgets the text and frees the buffer.
    void Drop();

    std::unique_ptr<char[]> buffer_;
    int byteLimit_ = kMaxBytes;
};

}  // namespace tl
