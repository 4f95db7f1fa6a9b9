// The actions on names: plain and qualified names, indirection, elements and
// calls by name or by function token.
#include <cstring>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/text/cas_function_node.h"
#include "algebra/text/cas_grouped_functions.h"
#include "algebra/text/cas_parse_actions.h"
#include "algebra/text/cas_parse_hooks.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_state.h"

namespace tl {

namespace {

constexpr std::size_t kFolderBytes = 8;
constexpr std::size_t kIndirectBytes = 18;

bool CommandLine() {
    return TxtGetParseMode() == kTxtParseCommandLine;
}

struct NamedConstant {
    const char* text;
    int code;  // 0 ans, 1 i, 2 infinity, 3 pi, 4 e, 5 done; else an error code
};

constexpr NamedConstant kNamedConstants[] = {
    {"ans", 0},        {"\xEE\x01", 1},  {"\xEE\x05", 2},     {"\xEE\x04", 3},
    {"\xEE\x02", 4},   {"done", 5},      {"Undefined", 201},  {"Identity", 241},
    {"FALSE", 247},    {"TRUE", 246},
};

ExprNode* ConstantNode(int code) {
    switch (code) {
        case 0: return CasNewLeaf(kExprAns, 0);
        case 1: return CasImaginaryUnit();
        case 2: return CasPlusInfinity();
        case 3: return CasPi();
        case 4: return CasEuler();
        case 5: return CasNewLeaf(kExprDone, 0);
        default: return CasError(code);
    }
}

const NamedConstant* FindNamedConstant(const char* text) {
    for (const NamedConstant& c : kNamedConstants)
        if (std::strcmp(c.text, text) == 0) return &c;
    return nullptr;
}

// "folder\name" as a string node.
ExprNode* PathString(const char* prefix, const char* folder, const char* name) {
    char text[64] = {};
    std::strcat(text, prefix);
    if (folder) {
        std::strcat(text, folder);
        std::strcat(text, "\\");
    }
    std::strcat(text, name);
    return CasNewString(text);
}

// The variable's value now, as part of the tree; a missing variable raises 65
// and another failure its code.
ExprNode* FetchNow(const char* folder, const char* name) {
    int code = 0;
    ExprNode* value = CasGetParseHooks().fetchVariable(folder, name, &code);
    if (!value) CasRaise(code ? code : kCasUndefinedVariable);
    return value;
}

// The argument list of a call, as a list node (an empty one for none).
ExprNode* ArgsAsList(ExprNode* list) {
    if (!list) return CasNewLeaf(kExprList, 0);
    list->kind = kExprList;
    return list;
}

}  // namespace

ExprNode* CasParseName(const char* text) {
    if (const NamedConstant* c = FindNamedConstant(text)) return ConstantNode(c->code);
    if (std::strlen(text) > kExprNameBytes) return CasError(kCasInvalidSyntax);
    const auto lead = static_cast<std::uint8_t>(text[0]);
    if (lead == 0xE4 && text[1] && !text[2]) return CasParseSymbol(text);
    return CasNewName(text);
}

ExprNode* CasParseSymbol(const char* code) {
    const int c = (static_cast<std::uint8_t>(code[0]) << 8) | static_cast<std::uint8_t>(code[1]);
    switch (c) {
        case 0xE4CF: return ConstantNode(0);
        case 0xE401: return ConstantNode(2);
        case 0xE402: return ConstantNode(3);
        case 0xE403: return ConstantNode(4);
        case 0xE405: return ConstantNode(1);
        case 0xE408: return CasError(kCasUndefined);
        case 0xE40A: return CasError(kCasIdentity);
        case 0xE406: return CasError(kCasFalse);
        case 0xE407: return CasError(kCasTrue);
        default: {
            const char two[3] = {code[0], code[1], 0};
            return CasNewName(two);
        }
    }
}

ExprNode* CasParseQualifiedName(const char* folder, const char* name) {
    if (std::strlen(folder) > kFolderBytes) return CasError(kCasInvalidSyntax);
    if (CommandLine()) return PathString("", folder, name);
    return FetchNow(folder, name);
}

ExprNode* CasParseIndirect(const char* folder, const char* name) {
    if (CommandLine()) return PathString("#", folder, name);
    ExprNode* value = FetchNow(folder, name);
    if (value->kind != kExprString) return CasFreeAndError(value, kTxtErrDataType);
    if (!value->text) return CasFreeAndError(value, kTxtErrName);
    if (std::strlen(value->text) > kIndirectBytes) {
        CasFreeTree(value);
        CasRaise(kTxtErrNameLength);
    }
    char refFolder[9] = {}, refName[9] = {};
    const int status = CasGetParseHooks().parseVarRef(value->text, refFolder, refName);
    CasFreeTree(value);
    if (status) return CasError(status);
    return refFolder[0] ? CasParseQualifiedName(refFolder, refName) : CasParseName(refName);
}

ExprNode* CasParseElement(const char* name, ExprNode* list) {
    const bool symbol = FindNamedConstant(name) ||
                        (static_cast<std::uint8_t>(name[0]) == 0xE4 && name[1] && !name[2]);
    if (symbol || std::strlen(name) > kExprNameBytes || list->argc < 1 || list->argc > 2)
        return CasAttachError(list, kCasInvalidSyntax);
    CasPrependArg(list, CasNewName(name));
    list->kind = kExprElement;
    return CasNodeNumericFlag(list);
}

ExprNode* CasParseQualifiedElement(const char* folder, const char* name, ExprNode* list) {
    if (std::strlen(folder) > kFolderBytes || list->argc < 1 || list->argc > 2)
        return CasAttachError(list, kCasInvalidSyntax);
    CasPrependArg(list, CommandLine() ? PathString("", folder, name) : FetchNow(folder, name));
    list->kind = kExprElement;
    return CasNodeNumericFlag(list);
}

ExprNode* CasParseNameCall(const char* name, ExprNode* list) {
    ExprNode* args = list;
    if (const int kind = CasMatchKeyword(name, &args)) {
        if (kind == kExprError) return args;
        return CasBuildFunctionNode(kind, args, 1);
    }
    if (std::strlen(name) > kExprNameBytes) {
        if (list) CasFreeTree(list);
        return CasError(kCasInvalidSyntax);
    }
    ExprNode* call = CasParseListStart(CasNewName(name));
    return CasBuildFunctionNode(kExprCall, CasParseListAppend(call, ArgsAsList(list)), 1);
}

ExprNode* CasParseQualifiedCall(const char* folder, const char* name, ExprNode* list) {
    ExprNode* args = ArgsAsList(list);
    if (std::strlen(folder) > kFolderBytes) return CasAttachError(args, kCasInvalidSyntax);
    ExprNode* call = CasNewNode2(kExprCall, PathString("", folder, name), args);
    return call;
}

ExprNode* CasParseFunctionCall(const char* code, ExprNode* list) {
    const int c = (static_cast<std::uint8_t>(code[0]) << 8) | static_cast<std::uint8_t>(code[1]);
    ExprNode* args = list;
    const int kind = CasTokenToNode(c, &args);
    if (kind == kExprError) return args;
    if (kind == 0) return args ? CasFreeAndError(args, kCasInvalidSyntax) : CasError(kCasInvalidSyntax);
    if (args) return CasBuildFunctionNode(kind, args, 1);
    if (CasTakesNoArgument(kind)) return CasNewLeaf(kind, 0);
    if (CasGlobals().textBufferState)
        return CasBuildFunctionNode(kind, CasParseListStart(CasNewLeaf(kExprAns, 0)), 1);
    return CasNewNode1Raw(kind, CasError(kCasArgumentCount));
}

}  // namespace tl
