// Memory as the arithmetic machine's instructions see it.
//
// Width and region decide the byte order: the image and the work RAM are
// big-endian; an operand window shows a record's bytes in memory order to
// 32-bit and byte accesses (first byte most significant) and its exponent word
// in the host's order to 16-bit accesses; the decimal unit and the pointer
// window are native. An access whose base register is R15 reaches the stack,
// one native word per four addresses. Anything else faults and reads as 0.
#pragma once

#include <cstdint>

#include "numbers/sh_cpu.h"

namespace tl {

inline constexpr int kShStackRegister = 15;

// The indexed byte forms @(R0,Rn) reach, in a window, the byte after the
// addressed one: the upper byte of the exponent word at its even offset.
enum class ShByteForm : std::uint8_t { Direct, Indexed };

std::uint32_t ShRead32(ShMachine& m, std::uint32_t address, int baseRegister);
std::uint32_t ShRead16(ShMachine& m, std::uint32_t address, int baseRegister);
std::uint32_t ShRead8(ShMachine& m, std::uint32_t address, int baseRegister,
                      ShByteForm form = ShByteForm::Direct);
void ShWrite32(ShMachine& m, std::uint32_t address, int baseRegister, std::uint32_t value);
void ShWrite16(ShMachine& m, std::uint32_t address, int baseRegister, std::uint32_t value);
void ShWrite8(ShMachine& m, std::uint32_t address, int baseRegister, std::uint32_t value,
              ShByteForm form = ShByteForm::Direct);

// The GBR-relative forms access whatever lies at the address in the host's
// order, without the region rules above (they never reach the stack).
std::uint32_t ShReadRaw(ShMachine& m, std::uint32_t address, int bytes);
void ShWriteRaw(ShMachine& m, std::uint32_t address, int bytes, std::uint32_t value);

// Big-endian reads of the image for literal loads and instruction fetch. The
// image, work RAM and unit lie at the addresses the routines' literals name,
// so a literal is its own emulated address.
std::uint32_t ShLoadLiteral(ShMachine& m, std::uint32_t address);
std::uint32_t ShLoadLiteral16(ShMachine& m, std::uint32_t address);
std::uint32_t ShFetch(ShMachine& m, std::uint32_t pc);

// Records the first fault of a run; the run stops after the current instruction.
void ShRaiseFault(ShMachine& m, ShFault fault, std::uint32_t address);

}  // namespace tl
