// The program-variable writer: a program, a text or a function written from
// its parameter text and body into a variable of type 71 or 72 and compiled,
// and the list of a folder's programs that the Program Loader shows.
#pragma once

#include <cstdint>

namespace tl {

// The text modes the editors write in: 0 program, 1 compressed program (the
// source is dropped once compiled), 2 text (never compiled), 3 and 4 a
// function (kind 2 with statements, else an expression function).
enum PrgTextMode : int {
    kPrgModeProgramText = 0,
    kPrgModeCompressed = 1,
    kPrgModeText = 2,
    kPrgModeFunctionBody = 3,
    kPrgModeFunctionExpr = 4,
};

inline constexpr int kPrgErrBadSourceType = 51;
inline constexpr int kPrgErrSourceOffset = 144;
inline constexpr int kPrgErrSourceRange = 23;
inline constexpr int kPrgMaxListedPrograms = 300;
inline constexpr int kPrgNameSlotBytes = 9;

// 2 when the body holds a line end or ':' (a function with statements),
// else 3 (an expression function).
std::uint32_t PrgBodyKind(const char* body);

// Measures both texts and writes them (PrgWriteProgramVar).
int PrgWriteProgramText(const char* folder, const char* name, int mode, const char* body,
                        const char* params, int* errorPosition = nullptr);

// Writes the variable in the mode; the lengths count the texts' terminating
// zeros. A trial copy in "@APLWORK" is written and compiled first, so a
// failure (4 no memory, 2 a function without body, 42 statements in a
// function outside the service mode, the compiler's codes) leaves the old
// variable as it was. *errorPosition is the compiler's position (1-based in
// the body), 0 after success.
int PrgWriteProgramVar(const char* folder, const char* name, int mode, const char* body,
                       const char* params, std::uint32_t bodyLength, std::uint32_t paramLength,
                       int* errorPosition);

// Inserts bytes into the source area of a program or function variable at
// the offset from its data start (inside the source area), or removes them;
// the variable stays a multiple of 4 bytes, with 0x11 in its tail. 51 for
// another type, 144 an offset at or past the source's end, 23 a removal
// running past it, or the main memory's status.
int PrgInsertSourceText(const char* folder, const char* name, std::uint32_t offset,
                        const std::uint8_t* bytes, std::uint32_t count);
int PrgRemoveSourceText(const char* folder, const char* name, std::uint32_t offset,
                        std::uint32_t count);

// The type-71 variables of the folder whose kind equals `kind`: counted,
// and with `copy` their names copied into 9-byte slots of `names` (room for
// 300); the count stops at 300.
int PrgListProgramNames(const char* folder, std::uint32_t kind, char* names, bool copy);

}  // namespace tl
