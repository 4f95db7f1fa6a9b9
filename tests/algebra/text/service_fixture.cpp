#include "service_fixture.h"

#include <cstring>

#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/text/cas_parser.h"
#include "algebra/text/txt_stored_expr.h"

namespace tl::test {

std::uint8_t* ServiceTest::Stored(const std::string& typed, bool evaluate) {
    const std::string tokens = Tokens(typed);
    std::uint8_t* block = nullptr;
    const int code = CasWithErrorLevel([&] {
        std::memcpy(CasTextBuffer(), tokens.c_str(), tokens.size() + 1);
        std::int32_t position = 0;
        int status = 0;
        ExprNode* tree = CasParseExpr(CasTextBuffer(), &position, &status);
        if (status != 0) return;
        if (evaluate) tree = CasEvaluate(tree);
        const std::size_t size = CasStoredSize(tree);
        block = static_cast<std::uint8_t*>(CasAlloc(size));
        if (!CasWriteStoredExpr(&tree, block, size)) block = nullptr;
        CasFreeTree(tree);
    });
    EXPECT_EQ(code, 0) << typed;
    return block;
}

bool ServiceTest::MemoryWasEmptied() {
    return CasWithErrorLevel([] { CasFree(CasAlloc(kBigBlock)); }) == 0;
}

}  // namespace tl::test
