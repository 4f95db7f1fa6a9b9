#include "apps/program/prg_compile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "algebra/text/txt_chars.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_token_table.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_state.h"
#include "base/mcs_store.h"

namespace tl {

namespace {

constexpr char kFree[] = "_FREE";
constexpr int kCompareBytes = 9;

PrgCompileState& S() {
    return PrgGlobals().compile;
}

void SyncContext(TxtCompileContext& context) {
    PrgCompileState& s = S();
    context.openBlocks[0] = s.blockDepth;
    context.openBlocks[1] = s.targetDepth;
    context.labels = s.definitions;
    context.labelCount = s.definitionCount;
}

void SetTarget(char target[kPrgTargetBytes], const char* text) {
    std::memset(target, 0, kPrgTargetBytes);
    std::strncpy(target, text, kPrgTargetBytes - 1);
}

// A prefix followed by the id in decimal; id 0 adds no digits.
void LabelName(char out[kPrgLabelNameBytes], const char* prefix, std::uint16_t id) {
    if (id == 0)
        std::snprintf(out, kPrgLabelNameBytes, "%s", prefix);
    else
        std::snprintf(out, kPrgLabelNameBytes, "%s%u", prefix, static_cast<unsigned>(id));
}

int AddLabel(TxtCompileContext& context, const char* name, int position, bool reference) {
    PrgCompileState& s = S();
    int& count = reference ? s.referenceCount : s.definitionCount;
    if (count >= kPrgMaxLabels) return kPrgErrStack;
    PrgLabelRecord& r = (reference ? s.references : s.definitions)[count++];
    std::memset(r.name, 0, sizeof r.name);
    std::strncpy(r.name, name, sizeof r.name - 1);
    r.position = static_cast<std::uint32_t>(position) +
                 (reference ? context.statementOffset : context.compiledOffset);
    SyncContext(context);
    return 0;
}

int AddLabel(TxtCompileContext& context, const char* prefix, std::uint16_t id, int position,
             bool reference) {
    char name[kPrgLabelNameBytes];
    LabelName(name, prefix, id);
    return AddLabel(context, name, position, reference);
}

int Reference(TxtCompileContext& c, const char* prefix, std::uint16_t id, int position) {
    return AddLabel(c, prefix, id, position, true);
}
int Definition(TxtCompileContext& c, const char* prefix, std::uint16_t id, int position) {
    return AddLabel(c, prefix, id, position, false);
}

int Push(TxtCompileContext& context, bool withTargets) {
    PrgCompileState& s = S();
    if (s.blockDepth >= kPrgMaxBlocks) return kPrgErrStack;
    if (withTargets && s.targetDepth >= kPrgMaxBlocks) return kPrgErrStack;
    s.blocks[s.blockDepth++] = {s.blockToken, s.blockId, s.outerId};
    if (withTargets) {
        PrgTargetEntry& t = s.targets[s.targetDepth++];
        std::memcpy(t.breakTarget, s.breakTarget, kPrgTargetBytes);
        std::memcpy(t.skipTarget, s.skipTarget, kPrgTargetBytes);
    }
    SyncContext(context);
    return 0;
}

void Pop(TxtCompileContext& context, bool withTargets) {
    PrgCompileState& s = S();
    if (s.blockDepth > 0) {
        const PrgBlockEntry& b = s.blocks[--s.blockDepth];
        s.blockToken = b.token;
        s.blockId = b.id;
        s.outerId = b.outer;
    }
    if (withTargets && s.targetDepth > 0) {
        const PrgTargetEntry& t = s.targets[--s.targetDepth];
        std::memcpy(s.breakTarget, t.breakTarget, kPrgTargetBytes);
        std::memcpy(s.skipTarget, t.skipTarget, kPrgTargetBytes);
    }
    SyncContext(context);
}

std::uint16_t NewId() {
    PrgCompileState& s = S();
    s.blockId = ++s.idCounter;
    return s.blockId;
}

int AppendCode(TxtHookOutput out, std::uint16_t code) {
    const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code)};
    return TxtHookAppend(out, bytes, 2);
}

// A jump code with its offset still zero; the resolver patches it.
int AppendJump(TxtHookOutput out, std::uint16_t code) {
    const char bytes[6] = {static_cast<char>(code >> 8), static_cast<char>(code), 0, 0, 0, 0};
    return TxtHookAppend(out, bytes, 6);
}

bool OneOf(std::uint16_t token, std::initializer_list<std::uint16_t> allowed) {
    return std::find(allowed.begin(), allowed.end(), token) != allowed.end();
}

// The loop variable of a For statement: the output after the last store
// marker, without blanks around it.
int LoopVariable(const char* start, int length, int* from, int* count) {
    const auto* p = reinterpret_cast<const unsigned char*>(start);
    int marker = -1;
    for (int i = 0; i < length;) {
        if (p[i] == kPrgStoreMarker && i + 2 < length && p[i + 1] == 0xE0 && p[i + 2] == 0x09) {
            marker = i;
            i += 3;
        } else {
            i += PrgIsLead(p[i]) ? 2 : 1;
        }
    }
    if (marker < 0) return kPrgErrSyntax;
    int first = marker + 3, last = length;
    while (first < last && p[first] == ' ') ++first;
    while (last > first && p[last - 1] == ' ') --last;
    if (first == last) return kPrgErrSyntax;
    *from = first;
    *count = last - first;
    return 0;
}

bool OnlyBlanks(const char* start, int length) {
    for (int i = 0; i < length; ++i)
        if (start[i] != ' ') return false;
    return true;
}

int CompileTo(TxtCompileContext& context, TxtHookOutput out, int pos) {
    int from = 0, count = 0;
    if (int rc = LoopVariable(out.start, pos, &from, &count)) return rc;
    if (int rc = AppendCode(out, kPrgCodeForTest)) return rc;
    // The variable lies before the end of the output: the copy never overlaps.
    if (int rc = TxtHookAppend(out, out.start + from, count)) return rc;
    const char end = 0;
    if (int rc = TxtHookAppend(out, &end, 1)) return rc;
    return Definition(context, "_FL", S().blockId, pos);
}

}  // namespace

void TxtInitWorkArea(TxtCompileContext& context) {
    PrgCompileState& s = S();
    s = PrgCompileState{};
    SetTarget(s.breakTarget, kFree);
    SetTarget(s.skipTarget, kFree);
    SyncContext(context);
}

int PrgCompileKeyword(TxtCompileContext& context, std::uint16_t keyword, TxtHookOutput out) {
    PrgCompileState& s = S();
    const int pos = *out.length;
    const std::uint16_t block = s.blockToken;
    char target[kPrgLabelNameBytes];
    switch (keyword) {
        case kPrgTokIf:
            if (int rc = Push(context, false)) return rc;
            s.outerId = NewId();
            s.blockToken = kPrgTokIf;
            return AppendCode(out, kPrgCodeCondition);
        case kPrgTokThen:
            // Then stands alone: written after its condition in the same
            // statement it would leave the condition without its jump.
            if (!OneOf(block, {kPrgTokIf, kPrgTokElseIf}) || !OnlyBlanks(out.start, pos))
                return kPrgErrSyntax;
            s.blockToken = kPrgTokThen;
            return 0;
        case kPrgTokElseIf:
        case kPrgTokElse: {
            if (block != kPrgTokThen) return kPrgErrSyntax;
            const std::uint16_t previous = s.blockId;
            NewId();
            s.blockToken = keyword;
            if (int rc = AppendJump(out, kPrgCodeJump)) return rc;
            if (keyword == kPrgTokElseIf)
                if (int rc = AppendCode(out, kPrgCodeCondition)) return rc;
            if (int rc = Reference(context, "_IE", s.outerId, pos + 2)) return rc;
            return Definition(context, "_EF", previous, pos + 6);
        }
        case kPrgTokIfEnd:
            if (!OneOf(block, {kPrgTokThen, kPrgTokElse})) return kPrgErrSyntax;
            if (int rc = Definition(context, "_EF", s.blockId, pos)) return rc;
            if (int rc = Definition(context, "_IE", s.outerId, pos)) return rc;
            Pop(context, false);
            return 0;
        case kPrgTokFor:
            if (int rc = Push(context, true)) return rc;
            NewId();
            s.blockToken = kPrgTokFor;
            LabelName(target, "_FE", s.blockId);
            SetTarget(s.breakTarget, target);
            LabelName(target, "_FL", s.blockId);
            SetTarget(s.skipTarget, target);
            return AppendCode(out, kPrgCodeForInit);
        case kPrgTokTo:
            if (block != kPrgTokFor) return kPrgErrSyntax;
            s.blockToken = kPrgTokTo;
            return CompileTo(context, out, pos);
        case kPrgTokStep:
            if (block != kPrgTokTo) return kPrgErrSyntax;
            s.blockToken = kPrgTokStep;
            return AppendCode(out, kPrgCodeStep);
        case kPrgTokNext:
        case kPrgTokWhileEnd: {
            const bool next = keyword == kPrgTokNext;
            if (next ? !OneOf(block, {kPrgTokTo, kPrgTokStep}) : block != kPrgTokWhile)
                return kPrgErrSyntax;
            if (int rc = AppendJump(out, kPrgCodeJump)) return rc;
            if (int rc = Reference(context, next ? "_FL" : "_WL", s.blockId, pos + 2)) return rc;
            if (int rc = Definition(context, next ? "_FE" : "_WE", s.blockId, pos + 6)) return rc;
            Pop(context, true);
            return 0;
        }
        case kPrgTokWhile:
        case kPrgTokDo: {
            const bool loopWhile = keyword == kPrgTokWhile;
            if (int rc = Push(context, true)) return rc;
            NewId();
            s.blockToken = keyword;
            LabelName(target, loopWhile ? "_WE" : "_DE", s.blockId);
            SetTarget(s.breakTarget, target);
            LabelName(target, loopWhile ? "_WL" : "_DL", s.blockId);
            SetTarget(s.skipTarget, target);
            if (loopWhile)
                if (int rc = AppendCode(out, kPrgCodeCondition)) return rc;
            return Definition(context, loopWhile ? "_WL" : "_DL", s.blockId, pos);
        }
        case kPrgTokLpWhile:
            if (block != kPrgTokDo) return kPrgErrSyntax;
            return AppendCode(out, kPrgCodeCondition);
        case kPrgTokSwitch:
            if (s.switchOpen) return kPrgErrSyntax;
            if (int rc = Push(context, true)) return rc;
            s.switchOpen = true;
            s.outerId = NewId();
            s.blockToken = kPrgTokSwitch;
            LabelName(target, "_SE", s.blockId);
            SetTarget(s.breakTarget, target);
            return AppendCode(out, kPrgCodeSwitch);
        case kPrgTokCase: {
            if (!OneOf(block, {kPrgTokSwitch, kPrgTokCase})) return kPrgErrSyntax;
            const std::uint16_t previous = s.blockId;
            const std::uint16_t id = NewId();
            s.blockToken = kPrgTokCase;
            if (int rc = AppendJump(out, kPrgCodeJump)) return rc;
            if (int rc = AppendCode(out, kPrgCodeCase)) return rc;
            if (int rc = Definition(context, "_C", previous, pos + 6)) return rc;
            return Reference(context, "_CE", id, pos + 2);
        }
        case kPrgTokDefault: {
            if (!OneOf(block, {kPrgTokSwitch, kPrgTokCase})) return kPrgErrSyntax;
            const std::uint16_t previous = s.blockId;
            s.blockToken = kPrgTokDefault;
            NewId();
            return Definition(context, "_C", previous, pos);
        }
        case kPrgTokSwitchEnd:
            if (!OneOf(block, {kPrgTokSwitch, kPrgTokCase, kPrgTokDefault})) return kPrgErrSyntax;
            if (int rc = AppendCode(out, kPrgCodeNop)) return rc;
            if (int rc = Definition(context, "_C", s.blockId, pos)) return rc;
            if (int rc = Definition(context, "_SE", s.outerId, pos)) return rc;
            Pop(context, true);
            s.switchOpen = false;
            return 0;
        case kPrgTokBreak:
        case kPrgTokSkip: {
            const char* to = keyword == kPrgTokBreak ? s.breakTarget : s.skipTarget;
            if (std::strcmp(to, kFree) == 0) return kPrgErrSyntax;
            if (int rc = AppendJump(out, kPrgCodeJump)) return rc;
            return AddLabel(context, to, pos + 2, true);
        }
        case kPrgTokGoto:
        case kPrgTokLbl:
            return 0;  // the label name that follows does the work
        default:
            return kPrgErrSyntax;
    }
}

int PrgCompileStatementEnd(TxtCompileContext& context, std::uint16_t pending, TxtHookOutput out) {
    PrgCompileState& s = S();
    const int pos = *out.length;
    switch (pending) {
        case kPrgTokIf:
        case kPrgTokElseIf:
        case kPrgTokWhile:
        case kPrgTokTo:
        case kPrgTokCase: {
            if (int rc = AppendJump(out, kPrgCodeJumpIfFalse)) return rc;
            const char* prefix = pending == kPrgTokWhile ? "_WE"
                                 : pending == kPrgTokTo  ? "_FE"
                                 : pending == kPrgTokCase ? "_C"
                                                          : "_EF";
            if (int rc = Reference(context, prefix, s.blockId, pos + 2)) return rc;
            if (pending == kPrgTokCase) return Definition(context, "_CE", s.blockId, pos + 6);
            return 0;
        }
        case kPrgTokLpWhile:
            if (int rc = AppendJump(out, kPrgCodeJumpIfTrue)) return rc;
            if (int rc = Reference(context, "_DL", s.blockId, pos + 2)) return rc;
            if (int rc = Definition(context, "_DE", s.blockId, pos + 6)) return rc;
            Pop(context, true);
            return 0;
        case kPrgTokSwitch:
            if (int rc = AppendJump(out, kPrgCodeJump)) return rc;
            return Reference(context, "_C", s.blockId, pos + 2);
        default:
            return 0;
    }
}

int PrgCompileGotoLbl(TxtCompileContext& context, std::uint16_t pending, const TxtToken& token,
                      TxtHookOutput out) {
    if (!token.text || token.sourceLength <= 0 || token.sourceLength >= kPrgTargetBytes)
        return kPrgErrName;
    // Only blanks may follow the name before the statement ends; the end of
    // the program text ends it as well as a line end or ':'.
    const auto* after = reinterpret_cast<const unsigned char*>(token.text + token.sourceLength);
    while (*after == ' ') ++after;
    if (*after != 0 && *after != '\r' && *after != ':' && *after != kPrgProgramEnd)
        return kPrgErrName;
    char name[kPrgLabelNameBytes] = {};
    std::memcpy(name, token.text, static_cast<std::size_t>(token.sourceLength));
    const int pos = *out.length;
    if (pending == kPrgTokLbl) return AddLabel(context, name, pos, false);
    if (int rc = AppendJump(out, kPrgCodeJump)) return rc;
    return AddLabel(context, name, pos + 2, true);
}

void PrgCompileSortLabels(PrgLabelRecord* labels, int count) {
    if (!labels || count < 2) return;
    std::stable_sort(labels, labels + count, [](const PrgLabelRecord& a, const PrgLabelRecord& b) {
        return std::strncmp(a.name, b.name, kCompareBytes) < 0;
    });
}

int PrgCompileResolveLabels(const char* folder, const char* name, TxtCompileContext&) {
    const PrgCompileState& s = S();
    const PrgLabelRecord* begin = s.definitions;
    const PrgLabelRecord* end = s.definitions + s.definitionCount;
    for (int i = 0; i < s.referenceCount; ++i) {
        const PrgLabelRecord& r = s.references[i];
        // The first of equal names: duplicate labels resolve to the first
        // definition in the program.
        const PrgLabelRecord* d =
            std::lower_bound(begin, end, r, [](const PrgLabelRecord& a, const PrgLabelRecord& b) {
                return std::strncmp(a.name, b.name, kCompareBytes) < 0;
            });
        if (d == end || std::strncmp(d->name, r.name, kCompareBytes) != 0) return kPrgErrJump;
        const std::uint8_t bytes[4] = {
            static_cast<std::uint8_t>(d->position >> 24), static_cast<std::uint8_t>(d->position >> 16),
            static_cast<std::uint8_t>(d->position >> 8), static_cast<std::uint8_t>(d->position)};
        if (McsWriteBytes(folder, name, r.position, 4, bytes) != 0) return kPrgErrMemory;
    }
    return 0;
}

int PrgCompileParamList(const char* text, int length, char* out) {
    int written = 0, names = 0;
    out[0] = '\0';
    // Blanks alone: no parameters.
    int first = 0;
    while (first < length && text[first] == ' ') ++first;
    if (first == length) return 0;
    for (int i = 0; i <= length;) {
        int start = i;
        while (i < length && text[i] != ',')
            i += TxtIsLeadByte(text + i) && i + 1 < length ? 2 : 1;
        int end = i;
        while (start < end && text[start] == ' ') ++start;
        while (end > start && text[end - 1] == ' ') --end;
        if (++names > kPrgMaxParams) return kPrgErrArgCount;
        const int n = end - start;
        if (n == 0) return kPrgErrName;
        if (int rc = TxtCheckNameChars(text + start, n, nullptr)) return rc;
        if (TxtFindToken(text + start, n, nullptr) != 0) return kPrgErrReserved;
        if (names > 1) out[written++] = ',';
        std::memcpy(out + written, text + start, static_cast<std::size_t>(n));
        written += n;
        ++i;  // over the comma (or past the end)
    }
    out[written] = '\0';
    return 0;
}

}  // namespace tl
