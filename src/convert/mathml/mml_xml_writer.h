// The MathML text buffer: one tag or one text to a line, each line ending
// with a line feed and indented with one tab per open element. Text lines are
// escaped through the entity table.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tl {

// How escaped characters beyond XML's own five are written. Named entities
// are defined only by the MathML document type, so output that carries none
// (bare files, clipboard text) writes numeric references instead.
enum class MmlEntityStyle { kNamed, kNumeric };

// The text of one unit: the entity table's text, or the unit itself.
std::u16string MmlEscapeText(std::u16string_view text, MmlEntityStyle style = MmlEntityStyle::kNamed);

// Attributes of a start tag, written in ascending order of their names; the
// values carry their own quotes.
using MmlAttributes = std::map<std::u16string, std::u16string>;

class MmlXmlWriter {
public:
    explicit MmlXmlWriter(MmlEntityStyle style = MmlEntityStyle::kNamed) : style_(style) {}
    virtual ~MmlXmlWriter() = default;

    // One start tag line, inserted at `insertAt` when that lies inside the
    // text, else appended; a tag that is not empty indents what follows.
    // Returns the length of the line in units.
    int StartTag(std::u16string_view name, const MmlAttributes& attributes, bool empty,
                 int insertAt = -1);
    int StartTagPlain(std::u16string_view name, bool empty = false, int insertAt = -1);
    void EndTag(std::u16string_view name);
    void Indent() { indent_ += u'\t'; }
    void Outdent();
    // The text escaped on a line of its own.
    void WriteTextLine(std::u16string_view text);
    void AppendRaw(std::u16string_view text) { text_ += text; }
    void AppendWriter(const MmlXmlWriter& other);
    std::u16string CopyIndent() const { return indent_; }
    void SetIndent(std::u16string indent) { indent_ = std::move(indent); }

    const std::u16string& Text() const { return text_; }
    int Length() const { return static_cast<int>(text_.size()); }
    MmlEntityStyle Style() const { return style_; }

private:
    std::u16string text_;
    std::u16string indent_;
    MmlEntityStyle style_;
};

}  // namespace tl
