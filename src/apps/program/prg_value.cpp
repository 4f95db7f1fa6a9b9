#include "apps/program/prg_value.h"

#include <cstring>

#include "algebra/text/cas_program_eval.h"
#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_stored_expr.h"
#include "apps/program/prg_codes.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

bool IsBlank(const char* text, std::uint32_t length) {
    for (std::uint32_t i = 0; i < length; ++i)
        if (text[i] != ' ') return false;
    return true;
}

// A number's class: 0, or the code an error value carries.
int NumberCode(BcdComplex& value) {
    if (const int code = BcdGetErrorCode(value.re)) return code;
    return BcdGetErrorCode(value.im);
}

int ResolvedMode(int mode) {
    if (mode != kPrgEvalBySetup) return mode;
    return OsGetSetupFlag(kFlagDecimal) ? kPrgEvalNumber : kPrgEvalStored;
}

}  // namespace

void PrgRealToBytes(const BcdReal& value, std::uint8_t out[12]) {
    std::memcpy(out, value.b, sizeof value.b);
    out[10] = static_cast<std::uint8_t>(value.exp);
    out[11] = static_cast<std::uint8_t>(value.exp >> 8);
}

BcdReal PrgRealFromBytes(const std::uint8_t in[12]) {
    BcdReal value{};
    std::memcpy(value.b, in, sizeof value.b);
    value.exp = static_cast<std::uint16_t>(in[10] | in[11] << 8);
    return value;
}

int PrgStoredKind(const std::vector<std::uint8_t>& stored) {
    if (stored.size() < 4) return kPrgKindNone;
    switch (CasStoredKind(stored.data())) {
        case 1:
        case 2:
        case 6:
        case kPrgKindExpr:
            return kPrgKindExpr;
        case kPrgKindString:
            return kPrgKindString;
        case kPrgKindList:
            return kPrgKindList;
        case kPrgKindMatrix:
            return kPrgKindMatrix;
        default:
            return kPrgKindNone;
    }
}

int PrgNumberToStored(PrgValue& value) {
    const bool real = value.kind == kPrgKindReal || BcdIsZeroTest(value.number.im) == 1;
    std::uint8_t* written = nullptr;
    const int status = CasNumberExprConvert(&written, &value.number, real ? 2 : 1);
    if (status != 0) return status;
    if (!written) return kPrgErrMemory;
    const std::uint16_t length = CasStoredLength(written);
    if (length > kPrgLineBytes) return kPrgErrStack;
    value.stored.assign(written, written + length);
    value.kind = kPrgKindExpr;
    return 0;
}

int PrgStoredToNumber(PrgValue& value) {
    if (value.stored.size() < 4) return kPrgErrDataType;
    std::uint8_t* stored = value.stored.data();
    BcdComplex number{};
    if (const int status = CasNumberExprConvert(&stored, &number, 0)) return status;
    if (const int code = NumberCode(number)) return code;
    value.number = number;
    value.kind = BcdIsZeroTest(number.im) == 1 ? kPrgKindReal : kPrgKindComplex;
    value.stored.clear();
    return 0;
}

int PrgConvertValue(PrgValue& value) {
    if (value.IsNumber()) return PrgNumberToStored(value);
    if (value.kind == kPrgKindExpr) return PrgStoredToNumber(value);
    return kPrgErrDataType;
}

int PrgEvalExpression(const char* text, std::uint32_t length, PrgValue& out, int mode,
                      int bufferBytes) {
    out = PrgValue{};
    if (length == 0 || IsBlank(text, length)) return kPrgDone;
    const int capacity = bufferBytes < kPrgLineBytes ? kPrgLineBytes : bufferBytes;
    mode = ResolvedMode(mode);
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(capacity), 0);
    BcdComplex number{};
    int code = 0;
    const int result = CasEvalLineForProgram(text, static_cast<int>(length), &number,
                                             buffer.data(), &code, mode == kPrgEvalNumber ? 1 : 0,
                                             capacity);
    if (result == kCasLineFailed) return code != 0 ? code : kPrgErrSyntax;
    if (result == kCasLineNumber) {
        if (const int error = NumberCode(number)) return error;
        out.number = number;
        out.kind = BcdIsZeroTest(number.im) == 1 ? kPrgKindReal : kPrgKindComplex;
        return 0;
    }
    const std::uint16_t size = CasStoredLength(buffer.data());
    if (size < 4 || size > buffer.size()) return kPrgErrDataType;
    buffer.resize(size);
    out.stored = std::move(buffer);
    out.kind = PrgStoredKind(out.stored);
    return out.kind == kPrgKindNone ? kPrgErrDataType : 0;
}

int PrgEvalText(const char* text, std::uint32_t length, PrgValue& out, int mode) {
    return PrgEvalExpression(text, length, out, mode, kPrgLineBytes);
}

}  // namespace tl
