// Texts read back into trees for applications.
#include <cstdlib>
#include <cstring>
#include <string>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/text/cas_app_parse_services.h"
#include "algebra/text/txt_tree_copy.h"
#include "base/os_busy_guard.h"
#include "service_fixture.h"

namespace tl::test {
namespace {

class AppParseTest : public ServiceTest {
protected:
    static std::string Out(ExprNode* tree) {
        if (!tree) return "null";
        ExprNode* view = CasCopyTree(tree);
        std::string text = Write(view);
        CasFreeTree(view);
        CasFreeTreeWith(tree, std::free);
        return text;
    }
    // CasTextToTree of a typed text: the code, and the tree's notation.
    static std::string Read(std::string typed, int* code) {
        ExprNode* tree = nullptr;
        std::int32_t position = 0;
        *code = CasTextToTree(typed.data(), &tree, &position);
        return Out(tree);
    }
};

TEST_F(AppParseTest, TextToTreeReadsTextsAndResultWords) {
    struct Case {
        const char* typed;
        int code;
        const char* tree;
    };
    const Case cases[] = {
        {"x+1", 0, "plus(x,1)"}, {"no solution", 0, "noSolution()"}, {"NO SOLUTION", 0, "noSolution()"},
        {"", 2, "null"},         {"1+", 2, "null"},
    };
    for (const Case& c : cases) {
        int code = -1;
        EXPECT_EQ(Read(c.typed, &code), c.tree) << c.typed;
        EXPECT_EQ(code, c.code) << c.typed;
    }
}

TEST_F(AppParseTest, TextToTreeRefusesTextsPastTheWorkBuffer) {
    int code = 0;
    const std::string fits(7679, '1');
    const std::string tooLong(7680, '1');
    Read(fits, &code);
    EXPECT_NE(code, 4);
    EXPECT_EQ(Read(tooLong, &code), "null");
    EXPECT_EQ(code, 4);
}

TEST_F(AppParseTest, TextToTreeClearsTheTextOnARaisedError) {
    // The first poll is the one before the level; the second, inside it,
    // raises.
    host.QueueBreaks({0, 1});
    std::string typed = "x+1";
    ExprNode* tree = nullptr;
    std::int32_t position = 0;
    EXPECT_EQ(CasTextToTree(typed.data(), &tree, &position), 1);
    EXPECT_EQ(typed[0], '\0');
    EXPECT_EQ(tree, nullptr);
}

TEST_F(AppParseTest, ParseCStrKeepsNamesBoundAtParseTimeSymbolic) {
    std::int32_t code = -1, position = 0;
    EXPECT_EQ(Out(CasParseCStr(Tokens("solve(x^2=4,x)").c_str(), &code, &position)),
              "local(solve(eq(pow(x,2),4),x),list(x,x))");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Out(CasParseCStr(Tokens("x+1").c_str(), &code, &position)), "plus(x,1)");
}

TEST_F(AppParseTest, ParseCStrTurnsFailuresIntoErrorNodes) {
    std::int32_t code = -1, position = 0;
    EXPECT_EQ(Out(CasParseCStr(nullptr, &code, &position)), "err(2)");
    EXPECT_EQ(code, 2);
    EXPECT_EQ(Out(CasParseCStr("1+", &code, &position)), "err(2)");
    EXPECT_EQ(code, 2);
    EXPECT_EQ(OsGetBusyState(), 0);
}

TEST_F(AppParseTest, ParseCStrTurnsMarkedQuotesBack) {
    std::int32_t code = -1, position = 0;
    EXPECT_EQ(Out(CasParseCStr("\"a\x05"
                               "b\"",
                               &code, &position)),
              "\"a\\\"b\"");
}

}  // namespace
}  // namespace tl::test
