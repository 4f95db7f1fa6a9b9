// The statement loop: every token read, checked, handed to the block compiler
// in program mode, and written.
#include <cstring>

#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_prepare.h"
#include "algebra/text/txt_statement.h"
#include "algebra/text/txt_token_table.h"
#include "algebra/text/txt_tokenize.h"

namespace tl {

namespace {

// "()" with nothing inside, unless the "(" directly follows a name or a
// function (a call without arguments).
int CheckEmptyParens(TxtStatement& st) {
    const TxtToken& t = st.current;
    if (t.kind == kTxtKindSpaces) return 0;
    if (st.emptyParens) {
        st.emptyParens = false;
        if (TxtIsChar(t, ')')) return kTxtErrSyntax;
    }
    if (TxtIsChar(t, '(')) {
        const TxtToken& p = st.previous;
        const bool call =
            (p.kind == kTxtKindName || p.kind == kTxtKindFunction) && TxtAdjacent(p, t);
        st.emptyParens = !call;
    }
    return 0;
}

int MarkStoreArrow(TxtStatement& st) {
    TxtToken& t = st.current;
    if (t.code != kTxtCodeStoreArrow) return 0;
    if (st.mode == kTxtProgram) {
        std::uint16_t& pending = st.context->pendingBlock;
        if (TxtIsBlockCommand(pending) && pending != kTxtCodeFor) return kTxtErrSyntax;
        pending = kTxtCodeStoreArrow;
    }
    t.fill = 0x02;
    t.fillCount = 1;
    return 0;
}

int RunProgramHooks(TxtStatement& st, TxtHookOutput out) {
    const TxtToken& t = st.current;
    const bool block = TxtIsBlockCommand(t.code);
    if (st.mode != kTxtProgram) return block ? kTxtErrOutsideProgram : 0;
    if (t.kind == kTxtKindSpaces) return 0;
    const TxtBlockHooks& hooks = TxtGetBlockHooks();
    TxtCompileContext& context = *st.context;
    const std::uint16_t pending = context.pendingBlock;
    if (pending == kTxtCodeGoto || pending == kTxtCodeLbl) {
        st.labelToken = true;
        context.pendingBlock = 0;
        if (int rc = hooks.label(context, pending, t, out)) return rc;
    } else if (TxtIsBlockCommand(pending) &&
               (t.kind == kTxtKindEnd || t.code == kTxtCodeTo || t.code == kTxtCodeStep)) {
        if (int rc = hooks.blockClause(context, pending, out)) return rc;
    }
    if (!block) return 0;
    if (t.code == kTxtCodeTo && context.pendingBlock != kTxtCodeStoreArrow) return kTxtErrSyntax;
    context.pendingBlock = t.code;
    return hooks.blockCommand(context, t.code, out);
}

int EmitToken(const TxtStatement& st, char* start, int& length) {
    const TxtToken& t = st.current;
    if (TxtIsBlockCommand(t.code) || st.labelToken) return 0;  // the hooks wrote them
    // Nor the blanks after a block command: the code the hook wrote stands
    // right before its operand.
    if (st.mode == kTxtProgram && t.kind == kTxtKindSpaces && TxtIsBlockCommand(st.previous.code))
        return 0;
    const bool end = t.kind == kTxtKindEnd;
    const int bytes = end ? 1 : t.outLength ? t.outLength : t.sourceLength;
    if (length + bytes + t.fillCount > kTxtLineBytes) return kTxtErrLineLength;
    char* o = start + length;
    std::memset(o, t.fill, static_cast<std::size_t>(t.fillCount));
    o += t.fillCount;
    if (end) {
        *o = t.text[0] == '\r' ? '\0' : t.text[0];
    } else if (t.kind == kTxtKindNumber && t.code == kTxtCodeExponent) {
        o += TxtWriteTokenCode(o, kTxtCodeExponent);
        std::memcpy(o, t.text + 2, static_cast<std::size_t>(t.sourceLength - 2));
    } else {
        std::memcpy(o, t.outLength ? t.out : t.text, static_cast<std::size_t>(bytes));
    }
    length += t.fillCount + bytes;
    return 0;
}

int ReadAndCheck(TxtStatement& st, const char* source, TxtHookOutput out) {
    st.labelToken = false;
    if (int rc = TxtTokenizeStep(source, st.previous, st.current)) return rc;
    if (int rc = TxtCheckOperatorPair(st)) return rc;
    if (int rc = TxtCheckPath(st)) return rc;
    if (int rc = TxtCheckBrackets(st)) return rc;
    if (int rc = TxtOpenArgFrame(st)) return rc;
    if (int rc = CheckEmptyParens(st)) return rc;
    if (int rc = MarkStoreArrow(st)) return rc;
    TxtInsertImplicitTimes(st);
    if (int rc = RunProgramHooks(st, out)) return rc;
    return EmitToken(st, out.start, *out.length);
}

}  // namespace

int TxtTokenizeLoop(const char*& source, char*& output, int& length, int& errorPos, int mode,
                    bool& ended, TxtCompileContext* context) {
    TxtCompileContext commandLine;  // holds the pending block word, which stays 0 there
    TxtStatement st;
    st.mode = mode == kTxtProgram ? kTxtProgram : kTxtCommandLine;
    st.start = source;
    st.context = context ? context : &commandLine;
    st.context->pendingBlock = 0;
    length = 0;
    ended = false;
    char* const start = output;
    for (;;) {
        const int rc = ReadAndCheck(st, source, TxtHookOutput{start, &length});
        output = start + length;
        if (rc) return rc;
        const TxtToken& t = st.current;
        source += t.sourceLength;
        errorPos += t.sourceLength;
        if (t.kind == kTxtKindEnd) {
            // A NUL ends the text in program mode too, so no later call reads past it.
            const unsigned char end = TxtFirstByte(t);
            ended = st.mode == kTxtCommandLine || end == 0xFF || end == 0;
            return 0;
        }
    }
}

int TxtToTokens(const char* text, char* output, int* length, int* errorPos) {
    *length = 0;
    *errorPos = 0;
    output[0] = '\0';
    char prepared[kTxtLineBytes];
    if (int rc = TxtPrepareStatements(text ? text : "", prepared, kTxtLineBytes)) return rc;
    const char* source = prepared;
    char* out = output;
    int written = 0, position = 0;
    bool ended = false;
    const int rc = TxtTokenizeLoop(source, out, written, position, kTxtCommandLine, ended, nullptr);
    if (rc) {
        if (written < kTxtLineBytes) output[written] = '\0';
        *length = written;
        *errorPos = position;
        return rc;
    }
    *length = written - 1;  // the end byte 00 is not counted
    return 0;
}

}  // namespace tl
