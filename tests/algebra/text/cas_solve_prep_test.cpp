// The numeric-solve preparation: the variable list of an equation and its
// two sides as stored expressions.
#include <cstdlib>
#include <string>

#include "algebra/text/cas_solve_prep.h"
#include "algebra/text/cas_stored_services.h"
#include "base/mcs_list.h"
#include "service_fixture.h"

namespace tl::test {
namespace {

class SolvePrepTest : public ServiceTest {
protected:
    // The list variable's names in order, comma separated; or "code N".
    static std::string VarList(const std::string& typed) {
        const int code = CasEquationVarListSafe(typed.c_str(), "main", "vars");
        if (code != 0) return "code " + std::to_string(code);
        McsAddr data = 0, record = 0;
        std::uint32_t size = 0;
        int count = 0;
        if (OsGetListCount("main", "vars", &size, &data, &record, &count) != 0) return "missing";
        std::string names;
        for (int i = 0; i < count; ++i) {
            std::uint8_t element[9] = {};
            int kind = 0;
            EXPECT_EQ(OsReadListElement("main", "vars", 8, i, &kind, element), 0);
            EXPECT_EQ(kind, 5);
            names += (names.empty() ? "" : ",") + std::string(reinterpret_cast<char*>(element));
        }
        return names;
    }

    // "left | right | var", or "code N".
    static std::string Sides(const std::string& typed, const char* var) {
        std::uint8_t *left = nullptr, *right = nullptr, *name = nullptr;
        int code = -1;
        const int result =
            CasEquationSidesSafe(Tokens(typed).c_str(), var, &left, &right, &name, &code);
        if (result != 1)
            return "code " + std::to_string(code) + " result " + std::to_string(result);
        std::string out = Text(left) + " | " + Text(right) + " | " + Text(name);
        std::free(left);
        std::free(right);
        std::free(name);
        return out;
    }

    static std::string Text(const std::uint8_t* stored) {
        const char* text = CasStoredToTextSafe(stored);
        return text ? text : "null";
    }
};

TEST_F(SolvePrepTest, VariableListNamesEachVariableOnce) {
    struct Case {
        const char* equation;
        const char* names;
    } const cases[] = {
        {"a*x+b=c", "a,x,b,c"},
        {"a*x+a=x^2", "a,x"},
        {"x<1", "code 2"},
        {"x=1 and y=2", "code 2"},
    };
    for (const Case& c : cases) EXPECT_EQ(VarList(c.equation), c.names) << c.equation;
}

// Variables bound by the calculus commands stay out of their own bodies.
TEST_F(SolvePrepTest, BoundVariablesAreNotCollected) {
    struct Case {
        const char* tree;
        const char* names;
    } const cases[] = {
        {"plus(integral(pow(t,2),t,0,x),-5)", "list(x)"}, {"sigmaSum(times(k,y),k,1,n)", "list(y,n)"},
        {"k36(div(a,t),t,b)", "list(a,b)"},          {"k34(pow(x,2),x)", "list(x)"},
        {"local(plus(u,v),u)", "list(u,v)"},
    };
    for (const Case& c : cases) {
        std::string out;
        ASSERT_EQ(CasWithErrorLevel([&] {
                      ExprNode* list = CasCollectVarNames(Build(c.tree), Build("list()"), nullptr);
                      out = Write(list);
                      CasFreeTree(list);
                  }),
                  0);
        EXPECT_EQ(out, c.names) << c.tree;
    }
}

TEST_F(SolvePrepTest, SidesOfTheEquation) {
    struct Case {
        const char* equation;
        const char* var;
        const char* sides;
    } const cases[] = {
        {"x^2=2", "x", "x^2 | 2 | x"},      {"x^2-2", "x", "x^2-2 | 0 | x"},
        {"x+y=1", "x", "code 65 result 3"}, {"x<2", "x", "code 2 result 3"},
        {"{x,1}", "x", "code 2 result 3"},
    };
    for (const Case& c : cases) EXPECT_EQ(Sides(c.equation, c.var), c.sides) << c.equation;

    std::uint8_t *left = nullptr, *right = nullptr, *name = nullptr;
    int code = 0;
    EXPECT_EQ(CasEquationSidesSafe(nullptr, "x", &left, &right, &name, &code), 3);
    EXPECT_EQ(code, 4);
}

}  // namespace
}  // namespace tl::test
