#include "apps/program/prg_io_commands.h"

#include <string>
#include <vector>

#include "apps/program/prg_args.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_output_window.h"
#include "apps/program/prg_value.h"

namespace tl {

namespace {

// A located text is cut after this many bytes.
constexpr int kLocatedTextBytes = 98;

bool Last(std::uint8_t flags) {
    return (flags & kPrgArgLast) != 0;
}

// A coordinate: a real (an expression result converted), at least 1.
int Coordinate(PrgCursor& c, std::int32_t* out) {
    PrgValue v;
    std::uint8_t flags = 0;
    if (int rc = PrgParseArg(c, v, &flags, kPrgEvalNumber)) return rc;
    if (!(flags & kPrgArgPresent)) return kPrgErrSyntax;
    if (Last(flags)) return kPrgErrArgCount;
    if (v.kind == kPrgKindExpr && PrgStoredToNumber(v) != 0) return kPrgErrDataType;
    if (v.kind != kPrgKindReal) return kPrgErrDataType;
    if (PrgToPositiveInt(v.number.re, out) != 0) return kPrgErrArgument;
    PrgNextArg(c);
    return 0;
}

}  // namespace

int PrgCmdPrint(PrgCursor& c) {
    PrgValue v;
    std::uint8_t flags = 0;
    if (int rc = PrgParseArg(c, v, &flags, kPrgEvalBySetup)) return rc;
    if (!(flags & kPrgArgPresent)) return kPrgErrSyntax;
    if (!Last(flags)) return kPrgErrArgument;
    if (v.IsNumber())
        if (int rc = PrgNumberToStored(v)) return rc;
    return PrgOutputPrint(PrgValueText(v, true).c_str());
}

int PrgCmdLocate(PrgCursor& c) {
    std::int32_t x = 0, y = 0;
    if (int rc = Coordinate(c, &x)) return rc;
    if (int rc = Coordinate(c, &y)) return rc;
    PrgValue v;
    std::uint8_t flags = 0;
    if (int rc = PrgParseArg(c, v, &flags, kPrgEvalBySetup)) return rc;
    if (!(flags & kPrgArgPresent)) return kPrgErrSyntax;
    if (!Last(flags)) return kPrgErrArgument;
    if (v.IsNumber())
        if (int rc = PrgNumberToStored(v)) return rc;
    std::string text = PrgValueText(v, true);
    std::vector<char> cut(text.begin(), text.end());
    cut.push_back('\0');
    cut.resize(std::max<std::size_t>(cut.size(), kLocatedTextBytes + 2), '\0');
    PrgTruncateText(cut.data(), kLocatedTextBytes + 2);
    return PrgOutputLocate(x, y, cut.data());
}

int PrgCmdClrText(PrgCursor& c) {
    PrgSkipToStatementEnd(c, false);
    return PrgOutputClear();
}

int PrgCmdDispText(PrgCursor& c) {
    PrgSkipToStatementEnd(c, false);
    return PrgOpenOutputWindow();
}

}  // namespace tl
