// The stored sheet: an application-data variable holding a header and the
// document as the first object of the object stream, and the records of its
// formats, cells and lists. Multi-byte values are big-endian.
#pragma once

#include <cstdint>

namespace tl {

class DataInStream;
class DataOutStream;
class SheetCell;
class SheetCellFormat;
class SheetCellList;
class SheetDocument;

inline constexpr std::uint8_t kSheetVarType = 78;
// The window type whose change bit a recalculation sets.
inline constexpr int kSheetWindowType = 228;
inline constexpr std::uint32_t kSheetMaxTextBytes = 0x7FFF;

// Format record: 4 bytes of bits (size, digits, mode, alignment, font,
// decimal, expression entry, message flag, 12 zeros).
void SheetWriteFormatRecord(DataOutStream& out, const SheetCellFormat& format);
void SheetReadFormatRecord(DataInStream& in, SheetCellFormat& format);
// Cell record: 2 bytes of format bits, the content kind and the content.
// Results, texts shown, states and counts are not stored: a cell read is in
// calc state 2.
void SheetWriteCellRecord(DataOutStream& out, const SheetCell& cell);
void SheetReadCellRecord(DataInStream& in, SheetCell& cell);
// List record: a count and, per entry, a presence byte and the entry's record
// (cells for a column, formats otherwise). A count above maxEntries is a
// stream error before anything is made.
void SheetWriteList(DataOutStream& out, const SheetCellList& list, bool cells);
void SheetReadList(DataInStream& in, SheetCellList& list, bool cells, int maxEntries);

// The header "Spreadsheet"/"Sheet" 1 0, then the document as object 1.
void SheetWriteStored(DataOutStream& out, SheetDocument& document);
// A document read whole, or null with the stream's error set.
SheetDocument* SheetReadStored(DataInStream& in);

// Both passes into a variable of type 78; the stream's error.
std::int32_t SheetSaveVar(SheetDocument& document, const char* name, const char* folder);
// Reads into a fresh document and installs it into the target only after a
// clean read; the stream's error (the target untouched on an error).
std::int32_t SheetLoadVar(SheetDocument& target, const char* name, const char* folder);

}  // namespace tl
