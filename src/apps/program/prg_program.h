// Program and function variables as the interpreter runs them: the header,
// the body of the compiled area, and the check that a compiled area (which
// may come from a file or a link) holds together before any of it runs.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/program/prg_state.h"

namespace tl {

inline constexpr std::uint8_t kPrgProgramType = 71;
inline constexpr std::uint8_t kPrgFunctionType = 72;
inline constexpr std::uint32_t kPrgHeaderBytes = 12;

enum PrgVarKind : std::uint32_t {
    kPrgKindText = 0,
    kPrgKindProgram = 1,
    kPrgKindFunction = 2,
    kPrgKindDefinition = 3,  // an expression function, evaluated by the algebra
};

struct PrgHeader {
    std::uint32_t sourceLength = 0;
    std::uint32_t compiledLength = 0;
    std::uint32_t kind = 0;
};

// The header words (main memory's word order); false when the data is
// shorter than a header.
bool PrgReadHeader(const std::uint8_t* data, std::uint32_t size, PrgHeader* header);

// The compiled area of a program or function whose statements can run,
// checked: 0 with the body's start in *bodyStart, or 104 (not compiled, a
// text, an expression function, or an area that does not hold together:
// sizes outside the variable, a unit cut at the end, a command token that no
// routine serves, a jump offset outside the body or into a unit, no end
// byte).
int PrgCheckCompiled(const std::uint8_t* data, std::uint32_t size, std::uint32_t* bodyStart);

// Copies the variable (type 71 or 72, whose statements can run) into
// `program`; 0, the main memory's status mapped, 32 another type, or 104.
// *type gets the variable's type.
int PrgLoadProgram(const char* folder, const char* name, PrgProgram& program,
                   std::uint8_t* type = nullptr);

}  // namespace tl
