// Parsing in tests: token-form bytes in the {XXXX} notation of text_fixture.h,
// or typed text that goes through the tokenizer first, parsed in a given mode
// inside an error level; trees come back in the kernel's test notation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/text/cas_parser.h"
#include "algebra/text/txt_state.h"
#include "algebra/text/txt_tokenize.h"
#include "text_fixture.h"
#include "support/tree_text.h"

namespace tl::test {

struct ParseOutcome {
    std::string tree;  // "null" when there is none
    int code = 0;      // the reported code
    int position = 0;  // the reported position
    int raised = 0;    // a code raised through the parse
};

using ParseEntry = ExprNode* (*)(char*, std::int32_t*, int*);

class ParseTest : public TextTest {
protected:
    // Parses token-form bytes written in the {XXXX} notation.
    ParseOutcome Run(int mode, std::string_view notation, ParseEntry entry = CasParse) {
        std::string bytes = Bytes(notation);
        std::vector<char> text(bytes.begin(), bytes.end());
        text.push_back('\0');
        TxtSetParseMode(mode);
        ParseOutcome out;
        std::int32_t position = -1;
        ExprNode* tree = nullptr;
        out.raised = CasWithErrorLevel([&] { tree = entry(text.data(), &position, &out.code); });
        out.position = position;
        out.tree = out.raised ? "raised" : Write(tree);
        if (!out.raised) CasFreeTree(tree);
        return out;
    }
    // The tree of token-form bytes (its code must be 0).
    std::string Tree(int mode, std::string_view notation) {
        const ParseOutcome out = Run(mode, notation);
        EXPECT_EQ(out.code, 0) << Notation(Bytes(notation));
        return out.tree;
    }
    // Typed text in token form, as the command line hands it over.
    static std::string Tokens(std::string_view typed) {
        std::string in(typed);
        std::vector<char> out(kTxtLineBytes + 1);
        int length = 0, position = 0;
        EXPECT_EQ(TxtToTokens(in.c_str(), out.data(), &length, &position), 0) << typed;
        return std::string(out.data(), static_cast<std::size_t>(length));
    }
    ParseOutcome Typed(int mode, std::string_view typed, ParseEntry entry = CasParse) {
        return Run(mode, Notation(Tokens(typed)), entry);
    }
};

}  // namespace tl::test
