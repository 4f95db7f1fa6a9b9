// The checks of the statement loop that need no parsing: operator sequences,
// folder paths and labels, brackets and statement ends, argument frames, and
// the implicit multiplications.
#include <cstring>

#include "algebra/kernel/cas_modes.h"
#include "algebra/text/txt_chars.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_statement.h"
#include "algebra/text/txt_token_table.h"

namespace tl {

namespace {

enum class OperatorClass { kNone, kPostfix, kPrefix, kInfix, kStrictInfix };

bool IsTwoByte(const TxtToken& t, unsigned char second) {
    return t.sourceLength == 2 && TxtFirstByte(t) == 0xEE &&
           static_cast<unsigned char>(t.text[1]) == second;
}

OperatorClass ClassOf(const TxtToken& t) {
    switch (t.code) {
        case 0xE007:
        case 0xE008:
            return OperatorClass::kPostfix;
        case 0xE001:
        case 0xE002:
        case 0xE003:
            return OperatorClass::kInfix;
        case 0xE004:
        case 0xE005:
        case 0xE006:
        case kTxtCodeStoreArrow:
            return OperatorClass::kStrictInfix;
        default:
            break;
    }
    if (IsTwoByte(t, 0x10) || IsTwoByte(t, 0x15) || IsTwoByte(t, 0x92))
        return OperatorClass::kStrictInfix;
    if (t.kind != kTxtKindOther && t.kind != kTxtKindEnd) return OperatorClass::kNone;
    switch (TxtFirstByte(t)) {
        case ':':
        case '%':
        case '!':
            return OperatorClass::kPostfix;
        case '+':
        case '-':
        case '#':
            return OperatorClass::kPrefix;
        case '\\':
        case '=':
        case '<':
        case '>':
            return OperatorClass::kInfix;
        case '*':
        case '/':
        case '^':
            return OperatorClass::kStrictInfix;
        default:
            return OperatorClass::kNone;
    }
}

bool NeedsLeft(OperatorClass c) {
    return c == OperatorClass::kPostfix || c == OperatorClass::kInfix ||
           c == OperatorClass::kStrictInfix;
}
bool NeedsRight(OperatorClass c) {
    return c == OperatorClass::kPrefix || c == OperatorClass::kInfix ||
           c == OperatorClass::kStrictInfix;
}

// A folder, indirect or label name: the name rule, and no reserved word.
int CheckPlainName(const TxtToken& t) {
    if (int rc = TxtCheckNameChars(t.text, t.sourceLength, nullptr)) return rc;
    return TxtFindToken(t.text, t.sourceLength, nullptr) != 0 ? kTxtErrReserved : 0;
}

char OpenerOf(char closer) {
    return closer == ')' ? '(' : closer == ']' ? '[' : '{';
}

const TxtArgSpec& SpecOf(const TxtToken& t) {
    return TxtTokenRecord(t.record).argSpec;
}

int CheckStatementEnd(TxtStatement& st) {
    TxtToken& t = st.current;
    TxtArgState& a = st.args;
    const unsigned char end = TxtFirstByte(t);
    if (st.mode == 0 && (end == '\r' || end == 0xFF)) return kTxtErrSyntax;
    if (end == ':') {
        if (CasGetCallContext() != 0) return kTxtErrSyntax;
        t.fill = 0x01;
        t.fillCount = 1;
        if (st.mode == 0) {  // the command line goes on as one statement
            t.kind = kTxtKindOther;
            return 0;
        }
    }
    if (a.depth > 0) {
        if (st.mode != 0 || end != 0) return kTxtErrParenthesis;
        for (int i = 0; i < a.depth; ++i)
            if (a.brackets[i] != '(') return kTxtErrParenthesis;
        t.fill = ')';
        t.fillCount = a.depth;
        a.depth = 0;
    }
    for (; a.level > 0; --a.level)
        if (int rc = TxtCheckArgCount(a.frameCommas[a.level] + 1, a.frameSpec[a.level])) return rc;
    if (a.commandSeen) {
        const int count = st.previous.kind == kTxtKindCommand ? 0 : a.frameCommas[0] + 1;
        return TxtCheckArgCount(count, a.frameSpec[0]);
    }
    return 0;
}

bool IsValueConstant(const TxtToken& t) {
    return t.code == 0xE401 || t.code == 0xE402 || t.code == 0xE403 || t.code == 0xE405;
}
bool IsOpener(const TxtToken& t) {
    return TxtIsChar(t, '(') || TxtIsChar(t, '{') || TxtIsChar(t, '[') || TxtIsChar(t, '#') ||
           IsValueConstant(t);
}
// Names, functions, system variables and letter symbols (graph-function
// names are names).
bool IsOperand(const TxtToken& t) {
    return t.kind == kTxtKindName || t.kind == kTxtKindFunction || t.kind == kTxtKindSystemVar ||
           t.kind == kTxtKindLetterSymbol;
}
bool EndsValue(const TxtToken& t) {
    return TxtIsChar(t, ')') || TxtIsChar(t, '}') || TxtIsChar(t, '!') || TxtIsChar(t, '%') ||
           IsValueConstant(t) || t.code == 0xE007 || t.code == 0xE008;
}

bool NeedsTimes(const TxtStatement& st) {
    const TxtToken& p = st.previous;
    const TxtToken& t = st.current;
    const bool number = t.kind == kTxtKindNumber;
    if (p.kind == kTxtKindNumber && (IsOpener(t) || IsOperand(t))) return true;
    if (EndsValue(p) && (IsOpener(t) || number || IsOperand(t))) return true;
    if ((p.kind == kTxtKindName || p.kind == kTxtKindSystemVar) &&
        (TxtIsChar(t, '{') || IsValueConstant(t) || t.kind == kTxtKindFunction ||
         t.kind == kTxtKindSystemVar || t.kind == kTxtKindLetterSymbol ||
         t.code == kTxtGraphNameCode))
        return true;
    if (p.kind == kTxtKindLetterSymbol &&
        (TxtIsChar(t, '(') || TxtIsChar(t, '{') || TxtIsChar(t, '#') || IsValueConstant(t) ||
         number || IsOperand(t)))
        return true;
    if (p.kind == kTxtKindSystemVar && (p.code < 0xE4D4 || p.code > 0xE4D6) && TxtIsChar(t, '('))
        return true;
    // ]] followed by [[ is a product of two matrices; ] followed by ( too.
    if (TxtIsChar(p, ']') && TxtIsChar(t, '[') && t.text[1] == '[' && p.text > st.start &&
        p.text[-1] == ']')
        return true;
    return TxtIsChar(p, ']') && TxtIsChar(t, '(');
}

}  // namespace

int TxtCheckOperatorPair(const TxtStatement& st) {
    const TxtToken& t = st.current;
    if (t.kind == kTxtKindSpaces) return 0;
    const OperatorClass c = ClassOf(t);
    if (st.previous.kind == kTxtKindNone) return NeedsLeft(c) ? kTxtErrSyntax : 0;
    const OperatorClass p = ClassOf(st.previous);
    if (t.kind == kTxtKindEnd && NeedsRight(p)) return kTxtErrSyntax;
    if (p == OperatorClass::kStrictInfix && c == OperatorClass::kStrictInfix) return kTxtErrSyntax;
    return t.kind == kTxtKindCommand ? kTxtErrSyntax : 0;
}

int TxtCheckPath(const TxtStatement& st) {
    const TxtToken& p = st.previous;
    const TxtToken& t = st.current;
    if (TxtIsChar(t, '\\')) {
        if (p.kind == kTxtKindNone) return kTxtErrSyntax;
        if (!TxtAdjacent(p, t)) return kTxtErrName;
        if (p.sourceLength == 6 && std::memcmp(p.text, "system", 6) == 0) return kTxtErrPath;
        return CheckPlainName(p);
    }
    if (TxtIsChar(p, '\\')) {
        if (t.kind == kTxtKindSystemVar || t.code == kTxtGraphNameCode) return kTxtErrPath;
        return CheckPlainName(t);
    }
    if (TxtIsChar(p, '#')) return CheckPlainName(t);
    if ((p.code == kTxtCodeGoto || p.code == kTxtCodeLbl) && t.kind != kTxtKindSpaces)
        return CheckPlainName(t);
    return 0;
}

int TxtCheckBrackets(TxtStatement& st) {
    TxtToken& t = st.current;
    TxtArgState& a = st.args;
    if (t.kind == kTxtKindEnd) return CheckStatementEnd(st);
    if (t.kind != kTxtKindOther) return 0;
    const char c = t.text[0];
    if (c == '(' || c == '[' || c == '{') {
        if (a.depth == kTxtMaxOpen) return kTxtErrStack;
        a.brackets[a.depth++] = c;
        if (c == '[' && TxtIsChar(st.previous, ']')) {
            t.fill = ',';
            t.fillCount = 1;
        }
    } else if (c == ')' || c == ']' || c == '}') {
        if (a.depth == 0 || a.brackets[a.depth - 1] != OpenerOf(c)) return kTxtErrParenthesis;
        --a.depth;
        if (a.level > 0 && a.depth == a.frameDepth[a.level]) {
            if (int rc = TxtCheckArgCount(a.frameCommas[a.level] + 1, a.frameSpec[a.level]))
                return rc;
            --a.level;
        }
    } else if (c == ',') {
        const int own = a.level == 0 ? 0 : a.frameDepth[a.level] + 1;
        if (a.depth == own) ++a.frameCommas[a.level];
    }
    return 0;
}

int TxtOpenArgFrame(TxtStatement& st) {
    const TxtToken& t = st.current;
    TxtArgState& a = st.args;
    switch (t.kind) {
        case kTxtKindFunction:
            // select, move and cursor are not for typing.
            if (t.code == 0xE0AB || t.code == 0xE0B0 || t.code == 0xE0B1) return kTxtErrReserved;
            if (t.text[t.sourceLength] != '(') return kTxtErrArgument;
            if (a.level == kTxtMaxOpen) return kTxtErrStack;
            ++a.level;
            a.frameDepth[a.level] = a.depth;
            a.frameCommas[a.level] = 0;
            a.frameSpec[a.level] = SpecOf(t);
            return 0;
        case kTxtKindCommand:
            if (a.commandSeen) return kTxtErrSyntax;
            a.commandSeen = true;
            a.frameDepth[a.level] = a.depth;
            a.frameCommas[a.level] = 0;
            a.frameSpec[a.level] = SpecOf(t);
            return 0;
        case kTxtKindParameter:
            return (a.level == 0 && a.commandSeen) ? 0 : kTxtErrSyntax;
        default:
            return 0;
    }
}

void TxtInsertImplicitTimes(TxtStatement& st) {
    TxtToken& t = st.current;
    if (st.previous.kind == kTxtKindNone || t.kind == kTxtKindSpaces) return;
    if (NeedsTimes(st)) {
        t.fill = '*';
        t.fillCount = 1;
    }
    // A prime on a letter symbol belongs to the symbol.
    if (st.previous.kind == kTxtKindLetterSymbol && TxtIsChar(t, '\'') &&
        TxtAdjacent(st.previous, t))
        t.kind = kTxtKindLetterSymbol;
}

}  // namespace tl
