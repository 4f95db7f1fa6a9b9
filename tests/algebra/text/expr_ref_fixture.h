// The fixture of the expression-handle tests: the service fixture with
// helpers that parse typed text into handles and print them back.
#pragma once

#include <string>

#include "algebra/text/expr_ref.h"
#include "service_fixture.h"

namespace tl::test {

class ExprRefTest : public ServiceTest {
protected:
    static std::string Text(const ExprRef& e, int* code = nullptr) {
        MbString out;
        e.GetText(out, code);
        return out.Text();
    }
    static ExprRef Parse(const char* typed, int mode = 1) {
        return ExprRef::ExprRefFromString(typed, mode);
    }
    static int Count(const ExprRef& e) { return e.Body() ? e.Body()->shareCount : 0; }
};

}  // namespace tl::test
