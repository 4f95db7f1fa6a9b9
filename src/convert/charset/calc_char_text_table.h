// Handheld text as Unicode text for the desktop clipboard, drag and drop and
// the Rich Text writer: the lead-byte tables, with 79 characters first looked
// up in an override table of other Unicode text or a bracketed name.
#pragma once

#include <map>
#include <string>

#include "base/mb_string.h"
#include "convert/charset/calc_char_converter.h"

namespace tl {

class CalcCharTextTable : public CalcCharConverter {
public:
    CalcCharTextTable();

    // The override of a character; null when it has none.
    const std::u16string* Override(CalcCharCode code) const;

private:
    std::map<CalcCharCode, std::u16string> overrides_;
};

// Without a terminator: the clipboard caller adds one.
std::u16string CalcTextToUnicode(const CalcCharTextTable& table, const MbString& text);
std::u16string CalcTextToUnicode(const CalcCharTextTable& table, const char* text, int byteLength);

}  // namespace tl
