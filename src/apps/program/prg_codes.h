// The program language's numbers: the interpreter's statuses (one number
// space with the error codes), the statement modes, the internal control
// codes of compiled text and the block and flow command tokens.
#pragma once

#include <cstdint>

namespace tl {

// Statuses of the interpreter's routines.
inline constexpr int kPrgContinue = 0;
inline constexpr int kPrgBreak = 1;
inline constexpr int kPrgReturnedValue = 50;  // Return with a value in a program body
inline constexpr int kPrgPaused = 105;
inline constexpr int kPrgDone = 106;  // statement finished; a run that ended normally
inline constexpr int kPrgStopped = 122;

// Error codes the interpreter reports itself.
enum PrgError : int {
    kPrgErrSyntax = 2,
    kPrgErrMemory = 4,
    kPrgErrJump = 5,
    kPrgErrNesting = 6,
    kPrgErrStack = 7,
    kPrgErrArgument = 8,
    kPrgErrDimension = 9,
    kPrgErrDomain = 16,
    kPrgErrDataType = 32,
    kPrgErrReserved = 35,
    kPrgErrName = 38,
    kPrgErrNameLength = 39,
    kPrgErrOutside = 41,     // "Invalid Outside Function or Program"
    kPrgErrInFunction = 42,  // "Invalid in a Function or Current Expression"
    kPrgErrArgType = 43,
    kPrgErrArgCount = 45,
    kPrgErrLocked = 47,
    kPrgErrUndefinedVar = 65,
    kPrgErrCondition = 69,
    kPrgErrCircular = 75,
    kPrgErrNotLocal = 76,
    kPrgErrException = 104,
    kPrgErrProgramCall = 107,
    kPrgErrPath = 109,
    kPrgErrLineLength = 110,
    // A command whose family is not in this system: the "Unavailable" box
    // has been shown, so callers show no error box of their own.
    kPrgErrShown = 134,
};

// Statement modes.
enum PrgStatementMode : int {
    kPrgModeLine = 0,      // a Main command line
    kPrgModeFunction = 1,  // a function body
    kPrgModeProgram = 2,   // a program body
};

// Call modes of a run state.
enum PrgCallMode : std::uint8_t {
    kPrgCallNone = 0,            // the level below the first program of a run
    kPrgCallProgram = 1,         // a program entered from a program run
    kPrgCallFunction = 2,        // a function called from an expression outside a program
    kPrgCallFunctionInRun = 3,   // a function called while a program runs
};

// Internal control codes of compiled text.
inline constexpr std::uint16_t kPrgCodeCondition = 0xE801;
inline constexpr std::uint16_t kPrgCodeJumpIfTrue = 0xE802;
inline constexpr std::uint16_t kPrgCodeJumpIfFalse = 0xE803;
inline constexpr std::uint16_t kPrgCodeJump = 0xE804;
inline constexpr std::uint16_t kPrgCodeForTest = 0xE805;
inline constexpr std::uint16_t kPrgCodeStep = 0xE806;
inline constexpr std::uint16_t kPrgCodeSwitch = 0xE807;
inline constexpr std::uint16_t kPrgCodeCase = 0xE808;
inline constexpr std::uint16_t kPrgCodeForInit = 0xE809;
inline constexpr std::uint16_t kPrgCodeNop = 0xE80A;

// Block commands, compiled away.
inline constexpr std::uint16_t kPrgTokBreak = 0xE810;
inline constexpr std::uint16_t kPrgTokDo = 0xE811;
inline constexpr std::uint16_t kPrgTokElse = 0xE812;
inline constexpr std::uint16_t kPrgTokElseIf = 0xE813;
inline constexpr std::uint16_t kPrgTokFor = 0xE814;
inline constexpr std::uint16_t kPrgTokGoto = 0xE815;
inline constexpr std::uint16_t kPrgTokIf = 0xE816;
inline constexpr std::uint16_t kPrgTokIfEnd = 0xE817;
inline constexpr std::uint16_t kPrgTokLbl = 0xE818;
inline constexpr std::uint16_t kPrgTokLpWhile = 0xE819;
inline constexpr std::uint16_t kPrgTokNext = 0xE81A;
inline constexpr std::uint16_t kPrgTokStep = 0xE81B;
inline constexpr std::uint16_t kPrgTokThen = 0xE81C;
inline constexpr std::uint16_t kPrgTokTo = 0xE81D;
inline constexpr std::uint16_t kPrgTokWhile = 0xE81E;
inline constexpr std::uint16_t kPrgTokWhileEnd = 0xE81F;
inline constexpr std::uint16_t kPrgTokSwitch = 0xE820;
inline constexpr std::uint16_t kPrgTokCase = 0xE821;
inline constexpr std::uint16_t kPrgTokDefault = 0xE822;
inline constexpr std::uint16_t kPrgTokSwitchEnd = 0xE823;
inline constexpr std::uint16_t kPrgTokSkip = 0xE824;
// Flow commands the dispatcher runs itself.
inline constexpr std::uint16_t kPrgTokReturn = 0xE825;
inline constexpr std::uint16_t kPrgTokStop = 0xE826;
inline constexpr std::uint16_t kPrgTokPause = 0xE827;
inline constexpr std::uint16_t kPrgTokWait = 0xE828;
// The handler table's range.
inline constexpr std::uint16_t kPrgFirstTableToken = 0xE829;
inline constexpr std::uint16_t kPrgLastTableToken = 0xE934;
inline constexpr int kPrgTableEntries = kPrgLastTableToken - kPrgFirstTableToken + 1;  // 268

// Tokens the interpreter reads by code.
inline constexpr std::uint16_t kPrgTokStoreArrow = 0xE009;
inline constexpr std::uint16_t kPrgTokJudge = 0xE0A6;
inline constexpr std::uint16_t kPrgTokLU = 0xE0B6;
inline constexpr std::uint16_t kPrgTokQR = 0xE0B7;
inline constexpr std::uint16_t kPrgTokUndefined = 0xE408;

// Statement terminators and the store marker of compiled text.
inline constexpr std::uint8_t kPrgLineEnd = 0x00;
inline constexpr std::uint8_t kPrgSeparator = 0x01;  // followed by ':'
inline constexpr std::uint8_t kPrgStoreMarker = 0x02;
inline constexpr std::uint8_t kPrgProgramEnd = 0xFF;

// Buffers: a statement compiles into at most 15360 bytes; expressions of a
// program run evaluate into 35840 bytes, Main's into 15360.
inline constexpr int kPrgLineBytes = 15360;
inline constexpr int kPrgRunBytes = 35840;

inline constexpr bool PrgIsControlCode(std::uint16_t code) {
    return code >= kPrgCodeCondition && code <= kPrgCodeNop;
}
inline constexpr bool PrgIsCommandLead(std::uint8_t b) {
    return b >= 0xE8 && b <= 0xEB;
}
// A byte 80-FE leads a two-byte unit.
inline constexpr bool PrgIsLead(std::uint8_t b) {
    return b >= 0x80 && b <= 0xFE;
}

}  // namespace tl
