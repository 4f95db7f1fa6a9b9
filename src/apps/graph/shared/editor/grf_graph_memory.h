// Graph memories: a type-80 variable holding the graph editor's whole state
// (the 100 functions with their graph words, the sheet names, the view
// window, the table range, the zoom factors and four graph settings), stored
// and recalled by the editor's GMem menu and by programs.
#pragma once

#include <cstdint>

namespace tl {

inline constexpr std::uint8_t kGrfGraphMemoryType = 80;
inline constexpr std::uint8_t kGrfFunctionVarType = 72;

namespace GrfMemoryLayout {
constexpr std::uint32_t kNames = 0;
constexpr std::uint32_t kView = 80;
constexpr std::uint32_t kTableRange = 212;
constexpr std::uint32_t kXFact = 248;
constexpr std::uint32_t kYFact = 260;
constexpr std::uint32_t kWords = 272;
constexpr std::uint32_t kEntries = 288;
constexpr std::uint32_t kEntryBytes = 9;
constexpr std::uint32_t kHeader = 1188;
}  // namespace GrfMemoryLayout

// Row kinds of an entry: the main variable's prefix.
namespace GrfMemoryKind {
constexpr int kNone = 0;
constexpr int kY = 1;
constexpr int kX = 2;
constexpr int kR = 3;
constexpr int kXt = 4;
}  // namespace GrfMemoryKind

// Writes the snapshot: 0, the view window reader's code (nothing written),
// 47 locked or protected, 64 in use, 4 any other store failure.
int GrfStoreGraphMemory(const char* folder, const char* name);

// Replaces the editor's state by the snapshot: 0; 32 when the variable is
// missing, of another type, or its header and sizes do not describe its data
// (nothing changed); 1 when a break stopped it between rows; 4 when a row's
// variable could not be created (that row and the rows after it unchanged).
int GrfRecallGraphMemory(const char* folder, const char* name);

// The check of a graph memory's bytes that the recall makes before changing
// anything.
bool GrfGraphMemoryValid(const std::uint8_t* data, std::uint32_t size);

}  // namespace tl
