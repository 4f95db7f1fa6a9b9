// The arithmetic machine: an emulation of the handheld's processor that runs
// code images of its decimal arithmetic.
//
// Every region the routines reach lives in a 32-bit emulated address space:
// registers hold emulated addresses only, never host pointers. The image, the
// work RAM and the decimal unit sit at the addresses the handheld's code uses;
// the caller's records are mapped into five operand windows; the stack is
// reached through R15 alone. An access that lands nowhere, or a run that does
// not end within its instruction budget, stops the run with a fault.
//
// One process-wide machine, used only on the user-interface thread; a run is
// not re-entrant.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tl {

// Emulated addresses.
inline constexpr std::uint32_t kShImageBase = 0xA0010000;
inline constexpr std::uint32_t kShImageSize = 17692;  // to 0xA001451B
inline constexpr std::uint32_t kShWorkRamBase = 0x80302000;
inline constexpr std::uint32_t kShWorkRamSize = 114;  // to 0x80302071
inline constexpr std::uint32_t kShUnitBase = 0xA44C0010;
inline constexpr std::uint32_t kShUnitControl = kShUnitBase;
inline constexpr std::uint32_t kShUnitOperandA = kShUnitBase + 4;
inline constexpr std::uint32_t kShUnitOperandB = kShUnitBase + 8;
inline constexpr std::uint32_t kShUnitResult = kShUnitBase + 12;
inline constexpr std::uint32_t kShStackSize = 2048;  // addresses 0 to 2047, through R15
inline constexpr std::uint32_t kShStackTop = 2044;
// Operand windows: window w starts at kShWindowBase + w * kShWindowStride; the
// gaps between them belong to no region.
inline constexpr std::uint32_t kShWindowBase = 0x40000000;
inline constexpr std::uint32_t kShWindowStride = 0x100;

// A run also ends when PC reaches this address: the last RTS of a routine that
// left through a shared return sequence returns through PR = 0.
inline constexpr std::uint32_t kShEndPc = 4;
// Far more than any routine of the arithmetic needs; a routine that does not
// return stops here instead of holding the thread.
inline constexpr std::uint64_t kShDefaultBudget = 10'000'000;

// SR in its internal layout.
inline constexpr std::uint32_t kShSrT = 1u << 31;
inline constexpr std::uint32_t kShSrS = 1u << 30;
inline constexpr std::uint32_t kShSrQ = 1u << 23;
inline constexpr std::uint32_t kShSrM = 1u << 22;
inline constexpr std::uint32_t kShSrLoadMask = 0x0FFF0FFF;   // LDC to SR keeps these
inline constexpr std::uint32_t kShSsrLoadMask = 0x700003F3;  // LDC to SSR keeps these

struct ShCpu {
    std::uint32_t r[16];    // R15 is the stack pointer
    std::uint32_t bank[8];  // R0_BANK to R7_BANK, reached only by LDC and STC
    std::uint32_t sr, gbr, vbr, ssr, spc, mach, macl, pr;
    std::uint32_t pc;  // emulated address of the current instruction
    std::uint16_t instr;
    int depth;                    // calls made by BSR, BSRF and JSR not yet returned
    int stop;                     // set by an RTS at depth 0
    std::uint32_t pendingTarget;  // where a delayed branch goes
    int delaySlots;               // instructions still to run before pendingTarget is taken

    bool T() const { return (sr & kShSrT) != 0; }
    void SetT(bool t) { sr = t ? (sr | kShSrT) : (sr & ~kShSrT); }
};

// Control, operand A, operand B and result, as native integers, and the carry
// latch that chains additions over the words of a mantissa.
struct ShDecimalUnit {
    std::uint32_t reg[4];
    std::uint32_t latch;
};
inline constexpr std::uint32_t kShUnitAdd = 1u << 0;  // 1 add, 0 subtract
inline constexpr std::uint32_t kShUnitUseLatch = 1u << 1;
inline constexpr std::uint32_t kShUnitForceCarry = 1u << 2;
inline constexpr std::uint32_t kShUnitCarryOut = 1u << 12;

// A caller's record seen through a window: null base when unused.
struct ShOperandWindow {
    std::uint8_t* base;
    std::uint32_t size;
};

// Two windows of work values, two of reals, and one for the integer result
// pointers (exponent words and the 16- and 32-bit integer results), which is
// plain memory in the host's order.
enum ShWindow : int {
    kShWorkWindow1,
    kShWorkWindow2,
    kShRealWindow1,
    kShRealWindow2,
    kShPointerWindow,
    kShWindowCount,
};

enum class ShFault : std::uint8_t {
    None,
    Budget,      // the run did not end within its instruction budget
    Access,      // an address outside every region, a window or the stack
    ImageWrite,  // a write into the code image
};

struct ShMachine {
    ShCpu cpu;
    std::uint8_t image[kShImageSize];      // big-endian code and constants
    std::uint32_t imageSize;               // 0 until an image is loaded
    std::uint8_t workRam[kShWorkRamSize];  // big-endian
    ShDecimalUnit unit;
    std::uint32_t stack[kShStackSize / 4];  // native words
    ShOperandWindow windows[kShWindowCount];
    std::uint64_t budget = kShDefaultBudget;  // instructions a run may take
    std::uint64_t executed;                   // instructions the last run took
    ShFault fault;                            // why the last run stopped early
    std::uint32_t faultAddress;
};

ShMachine& ShGetMachine();

// Back to the state at program start: every register, PR included, zero; no
// image; empty work RAM, unit, stack and windows; the default budget.
void ShResetMachine();

// Copies a code image of 1 to kShImageSize bytes to kShImageBase. A larger or
// empty image is refused and the loaded one stays.
bool ShLoadCodeImage(const std::uint8_t* bytes, std::size_t size);
bool ShImageLoaded();

// Maps a caller's record of size bytes into window w and returns the
// emulated address of its first byte.
std::uint32_t ShMapWindow(ShWindow w, void* record, std::uint32_t size);
void ShClearWindows();

void ShSetInstructionBudget(std::uint64_t budget);

// Runs the routine at entry until an RTS at call depth 0 has run its delay
// slot, PC reaches kShEndPc, or a fault stops it (ShGetMachine().fault).
// Sets R15, PC, the depth and the stop flag; every other register keeps what
// the previous run left. Returns the final PC.
std::uint32_t ShRun(std::uint32_t entry);

}  // namespace tl
