// The sinks of linear text: every piece is written with the cursor position
// it stands for, so that a text offset can be carried back into the tree.
#pragma once

#include <cstdint>

#include "base/mb_string.h"
#include "mathdisplay/mth_cursor_pos.h"

namespace tl {

class MthTextWriter {
public:
    virtual ~MthTextWriter() = default;
    // Text the tree does not hold as characters; the whole piece stands for pos.
    virtual void WriteSyntax(const MthCursorPos& pos, const MbString& text) = 0;
    // Characters the tree holds one for one, from pos on.
    virtual void WriteContent(const MthCursorPos& pos, const MbString& text) = 0;
    // Takes back as many characters as the text has.
    virtual void Unwrite(const MbString& text) = 0;
};

// Collects the text.
class MthPlainTextWriter : public MthTextWriter {
public:
    void WriteSyntax(const MthCursorPos&, const MbString& text) override { text_.Append(text); }
    void WriteContent(const MthCursorPos&, const MbString& text) override { text_.Append(text); }
    void Unwrite(const MbString& text) override;

    const MbString& Text() const { return text_; }

private:
    MbString text_;
};

// Writes nothing; finds the position that a text offset stands for. Lengths
// are counted in bytes or in characters (a two-byte character once).
class MthPositionWriter : public MthTextWriter {
public:
    MthPositionWriter(int target, bool countBytes)
        : target(target), countBytes(countBytes ? 1 : 0) {}

    void WriteSyntax(const MthCursorPos& pos, const MbString& text) override;
    void WriteContent(const MthCursorPos& pos, const MbString& text) override;
    void Unwrite(const MbString& text) override;

    std::int32_t count = 0;
    std::int32_t target = 0;
    std::uint8_t countBytes = 0;
    MthCursorPos found;

private:
    int LengthOf(const MbString& text) const;
};

}  // namespace tl
