// The statement cursor: a position in compiled text, with the text's bounds.
// Compiled text is a copy of the running program's variable (or a Main
// command line), so a store that moves main memory never moves it. Reads
// past the end see the program's end byte, so no walk leaves the text.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tl {

struct PrgCursor {
    const std::uint8_t* base = nullptr;
    std::uint32_t size = 0;
    std::uint32_t pos = 0;
    // Jump offsets count from base + jumpBase (the source length).
    std::uint32_t jumpBase = 0;
    // Keeps the program's copy alive while a statement of it runs.
    std::shared_ptr<const std::vector<std::uint8_t>> keep;

    std::uint8_t At(std::uint32_t i) const { return i < size ? base[i] : 0xFF; }
    std::uint8_t Peek(std::uint32_t ahead = 0) const { return At(pos + ahead); }
    std::uint16_t Code() const { return static_cast<std::uint16_t>(Peek() << 8 | Peek(1)); }
    const char* Text(std::uint32_t at) const {
        return reinterpret_cast<const char*>(base) + at;
    }
};

// Terminator classes of PrgStatementEnd and PrgIsTerminator.
enum PrgTerminator : int {
    kPrgNoTerminator = 0,
    kPrgEndsLine = 1,         // 00
    kPrgEndsStatement = 2,    // 01 ':'
    kPrgEndsProgram = 3,      // FF
    kPrgEndsAtMarker = 5,     // the store marker 02 (modes 1 and 2)
    kPrgEndsAtControl = 6,    // an internal control code (mode 2)
};

// The byte's terminator length: 1 for 00, 2 for 01, 3 for 02, else 0.
int PrgTerminatorLength(std::uint8_t byte);
// The class of the unit at `at` for the mode (0 plain, 1 with the marker, 2
// also control codes).
int PrgIsTerminator(const PrgCursor& c, std::uint32_t at, int mode);
// The first stop from the cursor, its distance in *length.
int PrgStatementEnd(const PrgCursor& c, int mode, std::uint32_t* length);
// Over one unit (one byte or a two-byte unit).
void PrgSkipChar(PrgCursor& c);
void PrgSkipSpaces(PrgCursor& c);
// To the statement's end (its terminator, or a control code of mode 2), and
// over the terminator when `over` is set (never over the program's end).
void PrgSkipToStatementEnd(PrgCursor& c, bool over);

}  // namespace tl
