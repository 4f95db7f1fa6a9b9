#include "apps/program/prg_cursor.h"

#include "apps/program/prg_codes.h"

namespace tl {

int PrgTerminatorLength(std::uint8_t byte) {
    switch (byte) {
        case kPrgLineEnd:
            return 1;
        case kPrgSeparator:
            return 2;
        case kPrgStoreMarker:
            return 3;
        default:
            return 0;
    }
}

int PrgIsTerminator(const PrgCursor& c, std::uint32_t at, int mode) {
    const std::uint8_t b = c.At(at);
    switch (b) {
        case kPrgLineEnd:
            return kPrgEndsLine;
        case kPrgSeparator:
            return kPrgEndsStatement;
        case kPrgProgramEnd:
            return kPrgEndsProgram;
        case kPrgStoreMarker:
            return mode >= 1 ? kPrgEndsAtMarker : kPrgNoTerminator;
        default:
            break;
    }
    if (mode == 2 && b == 0xE8 && c.At(at + 1) >= 0x01 && c.At(at + 1) <= 0x0A)
        return kPrgEndsAtControl;
    return kPrgNoTerminator;
}

int PrgStatementEnd(const PrgCursor& c, int mode, std::uint32_t* length) {
    std::uint32_t at = c.pos;
    for (;;) {
        if (const int kind = PrgIsTerminator(c, at, mode)) {
            *length = at - c.pos;
            return kind;
        }
        at += PrgIsLead(c.At(at)) ? 2 : 1;
    }
}

void PrgSkipChar(PrgCursor& c) {
    c.pos += PrgIsLead(c.Peek()) ? 2 : 1;
}

void PrgSkipSpaces(PrgCursor& c) {
    while (c.Peek() == ' ') ++c.pos;
}

void PrgSkipToStatementEnd(PrgCursor& c, bool over) {
    std::uint32_t length = 0;
    const int kind = PrgStatementEnd(c, 2, &length);
    c.pos += length;
    if (over && (kind == kPrgEndsLine || kind == kPrgEndsStatement))
        c.pos += static_cast<std::uint32_t>(PrgTerminatorLength(c.Peek()));
}

}  // namespace tl
