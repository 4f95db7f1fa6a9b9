#include "apps/program/prg_io_commands.h"

#include <string>
#include <vector>

#include "apps/program/prg_args.h"
#include "algebra/text/txt_token_table.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_io_dialog.h"
#include "apps/program/prg_output_window.h"
#include "apps/program/prg_value.h"
#include "base/os_var_services.h"
#include "os/prg_status_error.h"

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

std::uint16_t SystemToken(const PrgVarRef& ref) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(ref.name[0]) << 8 |
                                      static_cast<std::uint8_t>(ref.name[1]));
}

// An optional string argument: its text into *out when present; 32 for
// another kind. The cursor moves on to the next argument unless it was the
// last.
int OptionalString(PrgCursor& c, std::string* out, bool* present, bool* last) {
    PrgValue v;
    std::uint8_t flags = 0;
    if (int rc = PrgParseArg(c, v, &flags, kPrgEvalStored)) return rc;
    *present = (flags & kPrgArgPresent) != 0;
    *last = Last(flags);
    if (!*present) return 0;
    if (v.kind != kPrgKindString) return kPrgErrDataType;
    *out = PrgValueText(v, true);
    if (!*last) PrgNextArg(c);
    return 0;
}

// The variable's name as a prompt: the folder, a backslash and the name, or
// a system variable's token text, then "?".
std::string DefaultPrompt(const PrgVarRef& ref) {
    char text[kTxtTokenNameBytes + 20] = {};
    if (ref.kind == kPrgRefSystem || ref.kind == kPrgRefSystemList || ref.kind == kPrgRefSystemMatrix) {
        TxtTokenName(SystemToken(ref), text);
    } else {
        PrgJoinPath(ref.folder, ref.name, text);
    }
    return std::string(text) + "?";
}

int InputCommand(PrgCursor& c, bool string) {
    PrgVarRef ref;
    std::uint8_t flags = 0;
    // Any reference, system variables included; a system variable must be
    // one a program may set.
    if (int rc = PrgParseNameArg(c, ref, &flags, kPrgRefAny)) return rc;
    if (!(flags & kPrgArgPresent)) return kPrgErrSyntax;
    if (ref.kind == kPrgRefLiteral) return kPrgErrName;
    if (ref.kind == kPrgRefSystem)
        if (int rc = PrgCheckSystemVarToken(SystemToken(ref))) return rc;
    std::string prompt = DefaultPrompt(ref), title;
    if (!Last(flags)) {
        PrgNextArg(c);
        bool present = false, last = true;
        if (int rc = OptionalString(c, &prompt, &present, &last)) return rc;
        if (!present) prompt = DefaultPrompt(ref);
        if (!last) {
            if (int rc = OptionalString(c, &title, &present, &last)) return rc;
            if (!last) return kPrgErrArgument;
        }
    }
    int mode = string ? kPrgInputString : kPrgInputValue;
    if (!string && ref.kind == kPrgRefSystem) {
        if (PrgSystemVarClass(SystemToken(ref)) == 0) mode = kPrgInputNumber;
    }
    return PrgInputDialog(title.c_str(), prompt.c_str(), ref, mode);
}

}  // namespace

int PrgCmdInput(PrgCursor& c) {
    return InputCommand(c, false);
}

int PrgCmdInputStr(PrgCursor& c) {
    return InputCommand(c, true);
}

int PrgCmdInputFunc(PrgCursor& c) {
    // The heading: a name, then its parameters in parentheses.
    std::string heading;
    std::uint8_t flags = 0;
    PrgParseRawArg(c, &heading, &flags);
    if (!(flags & kPrgArgPresent)) return kPrgErrSyntax;
    const std::size_t open = heading.find('(');
    const std::size_t close = heading.rfind(')');
    if (open == std::string::npos || open == 0 || close == std::string::npos || close < open)
        return kPrgErrSyntax;
    std::string name = heading.substr(0, open);
    name.erase(name.find_last_not_of(' ') + 1);
    PrgVarRef ref;
    if (int rc = PrgParseVarRef(name.c_str(), static_cast<std::uint32_t>(name.size()), ref, kPrgRefStore, false))
        return rc;
    if (ref.kind != kPrgRefPlain) return kPrgErrName;
    if (!ref.folder[0])
        if (int rc = PrgStatusToError(OsResolveStoreFolder(ref.folder, ref.name))) return rc;
    const std::string params = heading.substr(open + 1, close - open - 1);
    std::string prompt = name + "?", title;
    if (!Last(flags)) {
        PrgNextArg(c);
        bool present = false, last = true;
        if (int rc = OptionalString(c, &prompt, &present, &last)) return rc;
        if (!present) prompt = name + "?";
        if (!last) {
            if (int rc = OptionalString(c, &title, &present, &last)) return rc;
            if (!last) return kPrgErrArgument;
        }
    }
    return PrgInputFuncDialog(title.c_str(), prompt.c_str(), ref.folder, ref.name, params.c_str());
}

int PrgCmdPrintNatural(PrgCursor& c) {
    PrgValue v;
    std::uint8_t flags = 0;
    if (int rc = PrgParseArg(c, v, &flags, kPrgEvalStored)) return rc;
    if (!(flags & kPrgArgPresent)) return kPrgErrSyntax;
    if (v.IsNumber())
        if (int rc = PrgNumberToStored(v)) return rc;
    std::string title;
    if (!Last(flags)) {
        PrgNextArg(c);
        bool present = false, last = true;
        if (int rc = OptionalString(c, &title, &present, &last)) return rc;
        if (!last) return kPrgErrArgument;
    }
    return PrgNaturalDialog(title.c_str(), PrgValueText(v, false).c_str());
}

int PrgCmdMessage(PrgCursor& c) {
    std::string text, title;
    bool present = false, last = true;
    if (int rc = OptionalString(c, &text, &present, &last)) return rc;
    if (!present) return kPrgErrSyntax;
    if (!last) {
        if (int rc = OptionalString(c, &title, &present, &last)) return rc;
        if (!last) return kPrgErrArgument;
    }
    return PrgMessageDialog(title.c_str(), text.c_str());
}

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
