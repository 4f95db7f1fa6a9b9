#include "apps/program/prg_program.h"

#include <cstring>
#include <memory>

#include "apps/program/prg_codes.h"
#include "base/mcs_store.h"
#include "os/prg_status_error.h"

namespace tl {

namespace {

std::uint32_t Word(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint32_t BigEndian(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

bool Dispatchable(std::uint16_t code) {
    return PrgIsControlCode(code) || (code >= kPrgTokReturn && code <= kPrgLastTableToken);
}

// Walks the body unit by unit: every unit start is marked, jumps are
// collected, and statements must start with a command the dispatcher knows.
int CheckBody(const std::uint8_t* data, std::uint32_t body, std::uint32_t end,
              std::uint32_t source) {
    std::vector<bool> unitStart(end, false);
    std::vector<std::uint64_t> targets;
    bool statementStart = true;
    bool ended = false;
    for (std::uint32_t at = body; at < end && !ended;) {
        unitStart[at] = true;
        const std::uint8_t b = data[at];
        if (b == kPrgProgramEnd) {
            ended = true;
            break;
        }
        if (b == kPrgLineEnd || b == kPrgSeparator) {
            at += b == kPrgSeparator ? 2 : 1;
            statementStart = true;
            continue;
        }
        if (b == ' ') {
            ++at;
            continue;
        }
        if (!PrgIsLead(b)) {
            ++at;
            statementStart = false;
            continue;
        }
        if (at + 1 >= end) return kPrgErrException;
        const auto code = static_cast<std::uint16_t>(b << 8 | data[at + 1]);
        if (PrgIsCommandLead(b)) {
            if (statementStart ? !Dispatchable(code)
                               : (code >= 0xE80B && code < kPrgTokReturn))
                return kPrgErrException;
            if (code == kPrgCodeJump || code == kPrgCodeJumpIfTrue || code == kPrgCodeJumpIfFalse) {
                if (at + 6 > end) return kPrgErrException;
                targets.push_back(std::uint64_t{source} + BigEndian(data + at + 2));
                at += 6;
                statementStart = false;
                continue;
            }
            statementStart = false;
            at += 2;
            continue;
        }
        statementStart = false;
        at += 2;
    }
    if (!ended) return kPrgErrException;
    for (const std::uint64_t target : targets)
        if (target < body || target >= end || !unitStart[target]) return kPrgErrException;
    return 0;
}

}  // namespace

bool PrgReadHeader(const std::uint8_t* data, std::uint32_t size, PrgHeader* header) {
    if (!data || size < kPrgHeaderBytes) return false;
    header->sourceLength = Word(data);
    header->compiledLength = Word(data + 4);
    header->kind = Word(data + 8);
    return true;
}

int PrgCheckCompiled(const std::uint8_t* data, std::uint32_t size, std::uint32_t* bodyStart) {
    PrgHeader h;
    if (!PrgReadHeader(data, size, &h)) return kPrgErrException;
    if (h.kind != kPrgKindProgram && h.kind != kPrgKindFunction) return kPrgErrException;
    if (h.compiledLength == 0) return kPrgErrException;
    const std::uint64_t end =
        std::uint64_t{kPrgHeaderBytes} + h.sourceLength + std::uint64_t{h.compiledLength};
    if (end > size) return kPrgErrException;
    const std::uint32_t area = kPrgHeaderBytes + h.sourceLength;
    const void* nul = std::memchr(data + area, 0, h.compiledLength);
    if (!nul) return kPrgErrException;
    const auto body = static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(nul) - data) + 1;
    if (int rc = CheckBody(data, body, static_cast<std::uint32_t>(end), h.sourceLength)) return rc;
    *bodyStart = body;
    return 0;
}

int PrgLoadProgram(const char* folder, const char* name, PrgProgram& program, std::uint8_t* type) {
    std::uint8_t t = 0;
    McsAddr address = 0;
    std::uint32_t size = 0;
    if (int status = McsFindVar(folder, name, &t, nullptr, &address, &size))
        return PrgStatusToError(status);
    if (type) *type = t;
    if (t != kPrgProgramType && t != kPrgFunctionType) return kPrgErrDataType;
    const std::uint8_t* bytes = McsPtr(address, size);
    if (!bytes) return kPrgErrException;
    auto data = std::make_shared<std::vector<std::uint8_t>>(bytes, bytes + size);
    std::uint32_t body = 0;
    if (int rc = PrgCheckCompiled(data->data(), size, &body)) return rc;
    PrgHeader h;
    PrgReadHeader(data->data(), size, &h);
    PrgProgram p;
    std::memset(p.folder, 0, sizeof p.folder);
    std::memset(p.name, 0, sizeof p.name);
    std::strncpy(p.folder, folder, 8);
    std::strncpy(p.name, name, 8);
    p.sourceLength = h.sourceLength;
    p.bodyStart = body;
    p.end = kPrgHeaderBytes + h.sourceLength + h.compiledLength;
    p.data = std::move(data);
    program = std::move(p);
    return 0;
}

}  // namespace tl
