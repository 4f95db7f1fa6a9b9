// The sinks of linear text: every piece is written with the cursor position
// it stands for, so that a text offset can be carried back into the tree.
#pragma once

#include "base/mb_string.h"

namespace tl {

class MthCursorPos;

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

}  // namespace tl
