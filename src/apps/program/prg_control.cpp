#include "apps/program/prg_control.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "apps/program/prg_codes.h"
#include "apps/program/prg_exec.h"
#include "apps/program/prg_value.h"
#include "apps/program/prg_var_ref.h"
#include "algebra/text/cas_program_eval.h"
#include "base/os_var_services.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

std::uint32_t BigEndian(const PrgCursor& c, std::uint32_t at) {
    return static_cast<std::uint32_t>(c.At(at)) << 24 | static_cast<std::uint32_t>(c.At(at + 1)) << 16 |
           static_cast<std::uint32_t>(c.At(at + 2)) << 8 | c.At(at + 3);
}

// The text from the cursor up to the next control code or terminator; 2
// when a store marker stands there.
int OperandText(PrgCursor& c, const char** text, std::uint32_t* length) {
    if (PrgStatementEnd(c, 2, length) == kPrgEndsAtMarker) return kPrgErrSyntax;
    *text = c.Text(c.pos);
    c.pos += *length;
    return 0;
}

int EvalReal(const char* text, std::uint32_t length, BcdReal& out) {
    PrgValue v;
    int rc = PrgEvalExpression(text, length, v, kPrgEvalNumber, PrgGlobals().bufferBytes);
    if (rc == kPrgDone) return kPrgErrSyntax;
    if (rc) return rc;
    if (v.kind == kPrgKindExpr && PrgStoredToNumber(v) != 0) return kPrgErrDataType;
    if (v.kind != kPrgKindReal) return kPrgErrDataType;
    out = v.number.re;
    return 0;
}

int OperandReal(PrgCursor& c, BcdReal& out) {
    const char* text = nullptr;
    std::uint32_t length = 0;
    if (int rc = OperandText(c, &text, &length)) return rc;
    return EvalReal(text, length, out);
}

PrgLoopRecord* FindLoop(int level, std::uint32_t test) {
    for (PrgLoopRecord& r : PrgGlobals().loops)
        if (r.level == level && r.testOffset == test) return &r;
    return nullptr;
}

void DropLoop(int level, std::uint32_t test) {
    auto& loops = PrgGlobals().loops;
    loops.erase(std::remove_if(loops.begin(), loops.end(),
                               [&](const PrgLoopRecord& r) {
                                   return r.level == level && r.testOffset == test;
                               }),
                loops.end());
}

// Reads the loop's values from the For test: the variable's current value,
// the limit, the step after Step (1 without), and where the jump code is.
int ReadLoop(PrgCursor& c, PrgLoopRecord& r) {
    const std::uint32_t variable = c.pos;
    while (c.Peek() != kPrgLineEnd && c.Peek() != kPrgProgramEnd) PrgSkipChar(c);
    if (c.Peek() != kPrgLineEnd) return kPrgErrSyntax;
    const std::uint32_t variableLength = c.pos - variable;
    ++c.pos;
    PrgVarRef ref;
    if (int rc = PrgParseVarRef(c.Text(variable), variableLength, ref, kPrgRefStore, false)) return rc;
    std::memcpy(r.folder, ref.folder, 9);
    std::memcpy(r.name, ref.name, 9);
    if (int rc = EvalReal(c.Text(variable), variableLength, r.current)) return rc;
    if (int rc = OperandReal(c, r.limit)) return rc;
    r.jumpOffset = c.pos;
    BcdFromInt(1, r.step);
    r.up = true;
    if (c.Code() == kPrgCodeJumpIfFalse && c.At(c.pos + 6) == 0xE8 &&
        c.At(c.pos + 7) == (kPrgCodeStep & 0xFF)) {
        PrgCursor step = c;
        step.pos += 8;
        std::uint32_t length = 0;
        PrgStatementEnd(step, 2, &length);
        if (int rc = EvalReal(step.Text(step.pos), length, r.step)) return rc;
        BcdReal step0 = r.step;
        r.up = BcdSignFlags(step0) != kBcdSignNegative;
    }
    return 0;
}

int StoreLoopValue(const PrgLoopRecord& r) {
    PrgVarRef ref;
    std::memcpy(ref.folder, r.folder, 9);
    std::memcpy(ref.name, r.name, 9);
    PrgValue v;
    v.kind = kPrgKindReal;
    v.number.re = r.current;
    return PrgStoreToVarRef(v, ref);
}

}  // namespace

void PrgDropLoops(int fromLevel) {
    auto& loops = PrgGlobals().loops;
    loops.erase(std::remove_if(loops.begin(), loops.end(),
                               [&](const PrgLoopRecord& r) { return r.level >= fromLevel; }),
                loops.end());
}

int PrgCondEvaluate(PrgCursor& c, PrgRunState& run) {
    const char* text = nullptr;
    std::uint32_t length = 0;
    if (int rc = OperandText(c, &text, &length)) return rc;
    // judge( condition )
    std::string judge("\xE0\xA6(");
    judge.append(text, length).append(")");
    std::uint8_t truth = 2;
    const int rc = CasEvalConditionForProgram(judge.c_str(), &truth);
    if (rc) return rc;
    if (truth > 1) return kPrgErrCondition;
    run.condition = truth;
    return 0;
}

int PrgJump(PrgCursor& c, PrgRunState&) {
    c.pos = c.jumpBase + BigEndian(c, c.pos);
    return 0;
}

int PrgJumpIfTrue(PrgCursor& c, PrgRunState& run) {
    if (run.condition) return PrgJump(c, run);
    c.pos += 4;
    return 0;
}

int PrgJumpIfFalse(PrgCursor& c, PrgRunState& run) {
    if (!run.condition) return PrgJump(c, run);
    c.pos += 4;
    return 0;
}

int PrgSkipStatement(PrgCursor& c, PrgRunState&) {
    PrgSkipToStatementEnd(c, true);
    return 0;
}

int PrgCmdSkipArgs(PrgCursor& c) {
    PrgSkipToStatementEnd(c, false);
    return 0;
}

int PrgSwitchValue(PrgCursor& c, PrgRunState& run) {
    return OperandReal(c, run.switchValue);
}

int PrgCaseCompare(PrgCursor& c, PrgRunState& run) {
    BcdReal value{};
    if (int rc = OperandReal(c, value)) return rc;
    const int order = BcdCompare(value, run.switchValue);
    if (order == kBcdNotComparable) {
        const int code = BcdGetErrorCode(value);
        return code ? code : kPrgErrDataType;
    }
    run.condition = order == kBcdEqual ? 1 : 0;
    return 0;
}

int PrgForInit(PrgCursor& c, PrgRunState& run) {
    run.forPass = 1;
    std::uint32_t length = 0;
    if (PrgStatementEnd(c, 1, &length) != kPrgEndsAtMarker) return kPrgErrSyntax;
    BcdReal start{};
    if (int rc = EvalReal(c.Text(c.pos), length, start)) return rc;
    c.pos += length + 3;
    PrgVarRef ref;
    if (int rc = PrgParseDestination(c, ref, kPrgRefStore, nullptr)) return rc;
    PrgValue v;
    v.kind = kPrgKindReal;
    v.number.re = start;
    return PrgStoreToVarRef(v, ref);
}

int PrgForLoop(PrgCursor& c, PrgRunState& run) {
    const std::uint32_t test = c.pos - 2;
    const int level = OsGetLocalDepth();
    PrgLoopRecord* kept = FindLoop(level, test);
    int pass = run.forPass;
    // A loop met without its values (entered by a jump, or after a resume)
    // reads them again and steps on, as after a finished inner loop.
    if (pass == 0 && !kept) pass = 2;
    PrgLoopRecord r;
    if (pass == 1 || pass == 2) {
        r.level = level;
        r.testOffset = test;
        if (int rc = ReadLoop(c, r)) return rc;
        if (pass == 2) BcdAdd(r.current, r.step);
    } else {
        r = *kept;
        BcdAdd(r.current, r.step);
    }
    run.forPass = 0;
    BcdReal limit = r.limit;
    const int order = BcdCompare(limit, r.current);
    if (order == kBcdNotComparable) {
        const int code = BcdGetErrorCode(r.limit);
        return code ? code : kPrgErrDataType;
    }
    const bool go = order == kBcdEqual || (order == kBcdLess && !r.up) || (order == kBcdGreater && r.up);
    if (go) {
        if (int rc = StoreLoopValue(r)) return rc;
        run.condition = 1;
        if (kept)
            *kept = r;
        else
            PrgGlobals().loops.push_back(r);
    } else {
        run.condition = 0;
        run.forPass = 2;
        DropLoop(level, test);
    }
    c.pos = r.jumpOffset;
    return 0;
}

}  // namespace tl
