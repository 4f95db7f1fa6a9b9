// The stored history of a work area: the rows of entry/result pairs, in
// order, in one application-data variable. The one reader and the one writer
// of its layout:
//   2 bytes  the number of rows (even, at least 2: whole entry/result pairs)
//   then for each row its marker byte 'R' and the line field's own record.
// The variable is outside input (it comes with a stored document): every
// count and marker is checked, and a variable that does not read whole is
// refused as a whole.
#pragma once

#include <cstdint>
#include <functional>

namespace tl {

class DataInStream;
class DataOutStream;

inline constexpr const char* kMainHistoryFolder = "@APLWORK";
inline constexpr const char* kMainHistoryName = "History";
// Application data.
inline constexpr std::uint8_t kMainHistoryType = 78;
// The marker of a line-field row.
inline constexpr std::uint8_t kMainRowMarker = 'R';
// The most rows a history holds (a pair takes a few bytes at least, so the
// main memory runs out long before).
inline constexpr std::uint16_t kMainMaxHistoryRows = 0xFFFE;

// Writes the row's record (without its marker).
using MainRowWriter = std::function<void(int row, DataOutStream& out)>;
// Reads the row's record (without its marker); false when it could not.
using MainRowReader = std::function<bool(int row, DataInStream& in)>;

// One pass of the layout with `rows` rows.
void MainWriteHistoryRows(DataOutStream& out, int rows, const MainRowWriter& write);
// Reads the layout from a stream holding `size` bytes; false when the count,
// a marker or a record is wrong, the stream ends early, or more than the
// variable's padding (under 4 bytes) is left over. Rows read before a failure
// have been handed to `read`: the caller discards them.
bool MainReadHistoryRows(DataInStream& in, std::uint32_t size, const MainRowReader& read);

// The stored size of the layout with `rows` rows.
std::uint32_t MainHistoryStoredSize(int rows, const MainRowWriter& write);

// Writes the variable (folder, name) whole (both passes); 0, or the stream's
// error (the main memory's code when it had no room).
int MainSaveHistory(const char* folder, const char* name, int rows, const MainRowWriter& write);

// What loading found.
enum class MainHistoryLoad : std::uint8_t { kMissing, kLoaded, kDamaged };
// Reads the variable (folder, name); nothing is changed in the main memory.
MainHistoryLoad MainLoadHistory(const char* folder, const char* name, const MainRowReader& read);

}  // namespace tl
