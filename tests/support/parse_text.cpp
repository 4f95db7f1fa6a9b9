#include "support/parse_text.h"

#include <gtest/gtest.h>

#include <cstring>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_output.h"
#include "algebra/kernel/cas_services.h"

namespace tl::test {

std::string ParseAndWrite(std::string_view text, ParseTextMode mode) {
    const CasTextServices& services = CasGetServices().text;
    // The buffer stays open: its last close would destroy the algebra heap
    // under the test's own trees. The fixture's reset frees it.
    if (!CasTextBuffer() && CasTextBufferOpen() == 0) return "no text buffer";
    std::string result;
    const int raised = CasWithErrorLevel([&] {
        const std::string source(text);
        int length = 0, position = 0;
        if (const int code = services.textToTokens(source.c_str(), CasTextBuffer(), &length,
                                                   &position)) {
            result = "token error " + std::to_string(code);
            return;
        }
        int status = 0;
        ExprNode* tree = mode == kParseStructure ? services.parseStructure(&status)
                                                 : services.parseExpr(&status);
        if (status != 0 || !tree) {
            CasFreeTree(tree);
            result = "parse error " + std::to_string(status);
            return;
        }
        static char written[kCasTextBufferSize + 1];
        CasSetOutCount(0);
        const char* end = services.treeToText(tree, written);
        CasSetOutCount(0);
        result.assign(written, static_cast<std::size_t>(end - written));
        CasFreeTree(tree);
    });
    if (raised != 0) result = "error " + std::to_string(raised);
    return result;
}

void ExpectParseText(std::string_view text, ParseTextMode mode, std::string_view written) {
    EXPECT_EQ(ParseAndWrite(text, mode), written) << "text: " << text << ", mode " << mode;
}

}  // namespace tl::test
