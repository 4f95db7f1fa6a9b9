#include "apps/program/prg_dispatch.h"

#include <algorithm>
#include <array>

#include "apps/program/commands/prg_cmd_comm.h"
#include "apps/program/commands/prg_cmd_graph.h"
#include "apps/program/commands/prg_cmd_setup.h"
#include "apps/program/commands/prg_cmd_stat_calc.h"
#include "apps/program/commands/prg_cmd_stat_dist.h"
#include "apps/program/commands/prg_cmd_stat_test.h"
#include "apps/program/commands/prg_cmd_strings.h"
#include "apps/program/commands/prg_cmd_view.h"
#include "apps/program/commands/prg_cmd_variables.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_commands.h"
#include "apps/program/prg_control.h"
#include "apps/program/prg_io_commands.h"
#include "os/os_unavailable_box.h"

namespace tl {

namespace {

constexpr int Entry(std::uint16_t token) {
    return token - kPrgFirstTableToken;
}

// The table entries allowed on a Main command line (90 tokens): Done, the
// statistics calculations and tests, the variable, folder and string
// commands, RandSeed, Define, Clear_a_z and the distribution commands.
bool AllowedOnCommandLine(std::uint16_t token) {
    if (token < kPrgFirstTableToken || token > kPrgLastTableToken) return false;
    const int e = Entry(token);
    return e == 44 || (e >= 64 && e <= 77) || (e >= 111 && e <= 142) || (e >= 190 && e <= 193) ||
           (e >= 195 && e <= 212) || (e >= 216 && e <= 223) || e == 238 || e == 244 ||
           (e >= 249 && e <= 255) || (e >= 258 && e <= 260) || e == 267;
}

// Words that are arguments of other commands and do nothing as statements,
// and the entries without a keyword (46 tokens).
bool SkipsArgs(int e) {
    return e == 4 || e == 44 || e == 52 || e == 56 || (e >= 80 && e <= 103) || e == 109 ||
           e == 143 || e == 144 || e == 150 || (e >= 178 && e <= 184) || e == 187 || e == 189 ||
           (e >= 213 && e <= 215) || e == 235 || e == 256;
}

using Table = std::array<PrgCommandHandler, kPrgTableEntries>;

void FillDefaults(Table& t) {
    for (int e = 0; e < kPrgTableEntries; ++e)
        t[static_cast<std::size_t>(e)] = SkipsArgs(e) ? PrgCmdSkipArgs : PrgCmdNotAvailable;
    t[Entry(0xE8EB)] = PrgCmdLocal;
    t[Entry(0xE917)] = PrgCmdDefine;
    t[Entry(0xE909)] = PrgCmdGetKey;
    t[Entry(0xE90A)] = PrgCmdGetPen;
    t[Entry(0xE90B)] = PrgCmdLocate;
    t[Entry(0xE90C)] = PrgCmdInput;
    t[Entry(0xE90D)] = PrgCmdInputStr;
    t[Entry(0xE90E)] = PrgCmdInputFunc;
    t[Entry(0xE90F)] = PrgCmdPrint;
    t[Entry(0xE910)] = PrgCmdClrText;
    t[Entry(0xE911)] = PrgCmdDispText;
    t[Entry(0xE912)] = PrgCmdMessage;
    t[Entry(0xE913)] = PrgCmdPrintNatural;
    for (const auto family : {PrgVariableCommands(), PrgStringCommands(), PrgSetupCommands(),
                              PrgCommCommands(), PrgStatCalcCommands(), PrgStatDistCommands(),
                              PrgStatTestCommands(), PrgGraphCommands(),
                              PrgViewCommands()})
        for (const PrgCommandEntry& entry : family)
            t[static_cast<std::size_t>(Entry(entry.token))] = entry.handler;
}

Table& TheTable() {
    Table& table = PrgGlobals().commands;
    if (!table[0]) FillDefaults(table);
    return table;
}

int RunControlCode(PrgCursor& c, PrgRunState& run, std::uint16_t code) {
    switch (code) {
        case kPrgCodeCondition:
            return PrgCondEvaluate(c, run);
        case kPrgCodeJumpIfTrue:
            return PrgJumpIfTrue(c, run);
        case kPrgCodeJumpIfFalse:
            return PrgJumpIfFalse(c, run);
        case kPrgCodeJump:
            return PrgJump(c, run);
        case kPrgCodeForTest:
            return PrgForLoop(c, run);
        case kPrgCodeStep:
            return PrgSkipStatement(c, run);
        case kPrgCodeSwitch:
            return PrgSwitchValue(c, run);
        case kPrgCodeCase:
            return PrgCaseCompare(c, run);
        case kPrgCodeForInit:
            return PrgForInit(c, run);
        default:
            return PrgCmdSkipArgs(c);
    }
}

}  // namespace

int PrgCheckCommandAllowed(std::uint16_t token, int mode) {
    if (mode == kPrgModeFunction) {
        const bool allowed = PrgIsControlCode(token) || token == kPrgTokReturn ||
                             token == 0xE8EB /* Local */ || token == 0xE8F5 /* RandSeed */;
        return allowed ? 0 : kPrgErrInFunction;
    }
    if (mode == kPrgModeLine) return AllowedOnCommandLine(token) ? 0 : kPrgErrOutside;
    return 0;
}

int PrgDispatchCommand(PrgCursor& c, PrgRunState& run, std::uint16_t token, PrgValue& result,
                       int mode) {
    c.pos += 2;
    if (int rc = PrgCheckCommandAllowed(token, mode)) return rc;
    if (PrgIsControlCode(token)) return RunControlCode(c, run, token);
    switch (token) {
        case kPrgTokReturn:
            return PrgCmdReturn(c, result, mode);
        case kPrgTokStop:
            return PrgCmdStop(c);
        case kPrgTokPause:
            return PrgCmdPause(c, run);
        case kPrgTokWait:
            return PrgCmdWait(c);
        default:
            break;
    }
    // Compiled text from outside may hold any code: only the table's are run.
    if (token < kPrgFirstTableToken || token > kPrgLastTableToken) return kPrgErrException;
    const int rc = TheTable()[static_cast<std::size_t>(Entry(token))](c);
    if (rc) return rc;
    // A routine that left arguments unread took fewer than were given.
    PrgSkipSpaces(c);
    const int end = PrgIsTerminator(c, c.pos, 2);
    return end == kPrgEndsLine || end == kPrgEndsStatement || end == kPrgEndsProgram ||
                   end == kPrgEndsAtControl
               ? 0
               : kPrgErrArgument;
}

const PrgCommandHandler* PrgCmdTable() {
    return TheTable().data();
}

bool PrgSetCommandHandler(std::uint16_t token, PrgCommandHandler handler) {
    if (token < kPrgFirstTableToken || token > kPrgLastTableToken || !handler) return false;
    TheTable()[static_cast<std::size_t>(Entry(token))] = handler;
    return true;
}

void PrgResetCommandTable() {
    FillDefaults(PrgGlobals().commands);
}

int PrgCmdNotAvailable(PrgCursor& c) {
    PrgSkipToStatementEnd(c, false);
    OsShowUnavailableBox();
    return kPrgErrShown;
}

}  // namespace tl
