#include "algebra/text/txt_program_store.h"

#include <cstring>
#include <memory>
#include <new>

#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_prepare.h"
#include "algebra/text/txt_program_hooks.h"
#include "algebra/text/txt_text_var.h"
#include "algebra/text/txt_token_table.h"
#include "algebra/text/txt_tokenize.h"
#include "base/mcs_store.h"

namespace tl {

namespace {

std::uint32_t RoundUp4(std::uint32_t n) {
    return (n + 3u) & ~3u;
}

// Scratch that a failed allocation reports as 4 rather than throwing.
std::unique_ptr<char[]> Scratch(std::size_t bytes) {
    return std::unique_ptr<char[]>(new (std::nothrow) char[bytes]);
}

// The block words a program may end on; any other open block is an error.
bool EndsProgram(std::uint16_t pending) {
    switch (pending) {
        case 0:
        case 0xE815:  // Goto
        case 0xE817:  // IfEnd
        case 0xE818:  // Lbl
        case 0xE819:  // LpWhile
        case 0xE81A:  // Next
        case 0xE81F:  // WhileEnd
        case 0xE823:  // SwitchEnd
        case kTxtCodeStoreArrow:  // a statement that stores a value
            return true;
        default:
            return false;
    }
}

// The compiled area growing behind the source. Each insertion is rounded up
// to whole words; its fill lands behind and the next insertion pushes it on,
// so the code stands without gaps and the fill gathers at the end.
struct CompiledArea {
    const char* folder;
    const char* name;
    std::uint32_t sourceLength;
    std::uint32_t length = 0;  // fill excluded

    std::uint32_t End() const { return kTxtVarHeaderBytes + sourceLength + length; }

    // `bytes` has room for the fill.
    int Append(char* bytes, std::uint32_t n) {
        const std::uint32_t rounded = RoundUp4(n);
        std::memset(bytes + n, 0, rounded - n);
        const int status =
            McsInsertBytes(folder, name, End(), rounded, reinterpret_cast<std::uint8_t*>(bytes));
        if (status) return TxtMainMemoryCode(status);
        length += n;
        return 0;
    }

    // Writes the compiled length (0 after a failure) and cuts the variable
    // after the code, which drops the gathered fill or the whole area, then
    // pads the code to whole words with zeros.
    int Finish(int rc) {
        if (rc) length = 0;
        const int written = TxtWriteVarHeaderWord(folder, name, 4, length);
        std::uint32_t size = 0;
        int cut = TxtMainMemoryCode(McsFindVar(folder, name, nullptr, nullptr, nullptr, &size));
        const std::uint32_t keep = RoundUp4(End());
        if (!cut && size > keep)
            cut = TxtMainMemoryCode(McsDeleteBytes(folder, name, keep, size - keep));
        // The gathered fill may be shorter than the padding, which would then
        // keep bytes of the area compiled before: the padding is zeros.
        if (!cut && size >= keep && keep > End()) {
            const std::uint8_t zeros[4] = {};
            cut = TxtMainMemoryCode(McsWriteBytes(folder, name, End(), keep - End(), zeros));
        }
        return rc ? rc : written ? written : cut;
    }
};

int CompileBody(CompiledArea& area, const char* body, int* position, const TxtProgramHooks& hooks) {
    const std::size_t bodyLength = std::strlen(body);
    const std::size_t capacity = 2 * bodyLength + 2;  // room for every ")" an assignment adds
    std::unique_ptr<char[]> prepared = Scratch(capacity);
    std::unique_ptr<char[]> statement = Scratch(kTxtLineBytes + 4);
    if (!prepared || !statement) return kTxtVarUnreadable;
    *position = 1;
    if (int rc = TxtPrepareStatements(body, prepared.get(), static_cast<int>(capacity))) return rc;

    TxtCompileContext context;
    hooks.initWorkArea(context);
    const char* source = prepared.get();
    for (bool ended = false; !ended;) {
        context.compiledOffset = area.length + kTxtVarHeaderBytes;
        context.statementOffset = area.End();
        const int start = *position;
        char* out = statement.get();
        int length = 0;
        if (int rc =
                TxtTokenizeLoop(source, out, length, *position, kTxtProgram, ended, &context)) {
            *position = start;
            return rc;
        }
        if (int rc = area.Append(statement.get(), static_cast<std::uint32_t>(length))) return rc;
    }
    if (!EndsProgram(context.pendingBlock) || context.openBlocks[0] || context.openBlocks[1])
        return kTxtErrSyntax;
    hooks.sortLabels(context.labels, context.labelCount);
    if (int rc = hooks.resolveGotos(area.folder, area.name, context)) return rc;
    *position = 0;
    return 0;
}

// `source` holds the source area and a NUL: the parameter text, its zero
// byte and the body.
int Compile(CompiledArea& area, const char* source, int* position, const TxtProgramHooks& hooks) {
    const std::size_t paramLength = std::strlen(source);
    if (paramLength >= static_cast<std::size_t>(kTxtLineBytes)) return kTxtErrLineLength;
    {
        std::unique_ptr<char[]> params = Scratch(kTxtLineBytes + 4);
        if (!params) return kTxtVarUnreadable;
        params[0] = '\0';
        if (int rc = hooks.normalizeParams(source, static_cast<int>(paramLength), params.get()))
            return rc;
        params[kTxtLineBytes - 1] = '\0';
        if (int rc = area.Append(params.get(), std::strlen(params.get()) + 1)) return rc;
    }
    const char* body = source + (paramLength < area.sourceLength ? paramLength + 1 : paramLength);
    return CompileBody(area, body, position, hooks);
}

bool HasCompiler(const TxtProgramHooks& h) {
    return h.initWorkArea && h.sortLabels && h.resolveGotos && h.normalizeParams;
}

int StoreText(const char* folder, const char* name, const char* body, const char* params,
              std::uint32_t word, int* position, bool checked) {
    *position = 0;
    const TxtProgramHooks& hooks = TxtGetProgramHooks();
    if (!hooks.createProgramVar) return kTxtVarUnreadable;
    std::unique_ptr<char[]> tokens = Scratch(kTxtLineBytes);
    if (!tokens) return kTxtVarUnreadable;
    int length = 0;
    if (int rc = TxtToTokens(body, tokens.get(), &length, position)) return rc;
    const int paramLength = static_cast<int>(std::strlen(params));
    if (int rc = hooks.createProgramVar(folder, name, params, tokens.get(), paramLength, length,
                                        checked ? 0 : word, !checked))
        return rc;
    return CasWriteVarWord(folder, name, word);
}

}  // namespace

int TxtWriteTextVar(const char* folder, const char* name, int* position) {
    *position = 0;
    const TxtProgramHooks& hooks = TxtGetProgramHooks();
    if (!HasCompiler(hooks)) return kTxtVarUnreadable;
    std::uint8_t type = 0;
    std::uint32_t size = 0;
    if (McsFindVar(folder, name, &type, nullptr, nullptr, &size)) return kTxtVarUnreadable;
    if (type != kTxtProgramVarType && type != kTxtFunctionVarType) return kTxtVarWrongType;
    // A stored definition keeps no source; a source that overruns the
    // variable is not one to compile.
    std::uint32_t sourceLength = 0, editType = 0;
    if (size < kTxtVarHeaderBytes) return kTxtVarUnreadable;
    if (int rc = TxtReadVarHeaderWord(folder, name, 0, &sourceLength)) return rc;
    if (int rc = TxtReadVarHeaderWord(folder, name, 8, &editType)) return rc;
    if (editType >= kTxtStoredDefinition || sourceLength > size - kTxtVarHeaderBytes)
        return kTxtVarUnreadable;

    // The source is copied out first: compiling moves the variable's bytes.
    std::unique_ptr<char[]> source = Scratch(sourceLength + 1);
    if (!source) return kTxtVarUnreadable;
    source[sourceLength] = '\0';
    if (sourceLength) {
        const int status = McsReadBytes(folder, name, kTxtVarHeaderBytes, sourceLength,
                                        reinterpret_cast<std::uint8_t*>(source.get()));
        if (int rc = TxtMainMemoryCode(status)) return rc;
    }
    CompiledArea area{folder, name, sourceLength};
    return area.Finish(Compile(area, source.get(), position, hooks));
}

int TxtStoreProgramText(const char* folder, const char* name, const char* body, const char* params,
                        std::uint32_t word, int* position) {
    return StoreText(folder, name, body, params, word, position, false);
}

int TxtStoreFunctionText(const char* folder, const char* name, const char* body, const char* params,
                         std::uint32_t word, int* position) {
    return StoreText(folder, name, body, params, word, position, true);
}

}  // namespace tl
