// The base of the two MathML readers: one reader parses one pasted text and
// delivers at most one natural-display box. Nothing here shows a message;
// every failure is the byte result 0 with the caller's handle untouched.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/mb_string.h"
#include "base/ref_counted.h"
#include "convert/mathml/reader/mml_xml_parser.h"

namespace tl {

class CMmlReader {
public:
    CMmlReader() = default;
    virtual ~CMmlReader();
    CMmlReader(const CMmlReader&) = delete;
    CMmlReader& operator=(const CMmlReader&) = delete;

    // Fills the element map with the reader's handlers.
    virtual void BuildElementMap() = 0;
    // The named entities that resolve to a character.
    virtual void AddEntities();

    // 1 with the result in `out` when the text parsed and the reader's math
    // element finished it, else 0 with `out` as it was.
    std::uint8_t MmlParseText(std::u16string_view text, RefHandle& out);

    void SetResult(const RefHandle& box) { result_.Assign(box); }
    const RefHandle& Result() const { return result_; }
    void SetFinished(bool finished) { finished_ = finished; }
    bool Finished() const { return finished_; }
    CMmlXmlParser& Xml() { return xml_; }

    // Tabs and line breaks removed, outer blanks trimmed, converted to
    // handheld characters. A text past what a handheld string holds ends the
    // paste with nothing; so does a paste whose texts add up past it, since
    // they all end up in the one box.
    MbString ToMbString(std::u16string_view text);
    // Ends the paste with nothing: what is being built would not fit the
    // handheld.
    void Abandon();

private:
    CMmlXmlParser xml_;
    RefHandle result_;
    bool finished_ = false;
    bool tooLong_ = false;
    int pastedBytes_ = 0;
};

// The text without leading and trailing blanks, tabs, carriage returns and
// line feeds.
std::u16string MmlTrimBlanks(std::u16string_view text);

}  // namespace tl
