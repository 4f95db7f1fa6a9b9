// arcLen, impDiff, tanLine and normal typed and shown, with their errors.
#include <gtest/gtest.h>

#include "calculus_fixture.h"

namespace tl::test {
namespace {

using CurveLinesTest = CalculusTest;

TEST_F(CurveLinesTest, TangentAndNormalLines) {
    ExpectTable({
        {"tanLine(x^2,x,1)", "2{EE92}x-1"},
        {"normal(x^2,x,1)", "-x/2+3/2"},
        {"tanLine(sin(x),x,0)", "x"},
        {"normal(x^3,x,2)", "-x/12+49/6"},
        {"tanLine({7B}x^2,x^3},x,1)", "{7B}2{EE92}x-1,3{EE92}x-2}"},
        {"normal(x^(1/3),x,0)", "0"},
    });
}

TEST_F(CurveLinesTest, LineErrorsAndHeldForms) {
    ExpectTable({
        {"tanLine(x^2,x,{EE05})", "Undefined"},
        {"normal(x^2,x,-{EE05})", "Undefined"},
        {"tanLine(x^2=1,x,1)", "ERROR:Wrong Argument Type"},
        {"tanLine(x^2,2,1)", "ERROR:Wrong Argument Type"},
        {"tanLine([[x]],x,1)", "ERROR:Wrong Argument Type"},
        {"tanLine(f(x),x,1)", "tanLine(f(x),x,1)"},
    });
}

TEST_F(CurveLinesTest, ImplicitDerivative) {
    ExpectTable({
        {"impDiff(x^2+y^2=1,x,y)", "y'=-x/y"},
        {"impDiff(x^2+y^2,x,y)", "2{EE92}y{EE92}y'+2{EE92}x"},
        {"impDiff(x{EE92}y=1,x,y)", "y'=-y/x"},
        {"impDiff(x=1,x,y)", "Undefined"},
        {"impDiff(x^2+y^2<1,x,y)", "ERROR:Wrong Argument Type"},
        {"impDiff([[x]],x,y)", "ERROR:Wrong Argument Type"},
    });
}

TEST_F(CurveLinesTest, ArcLength) {
    ExpectTable({
        {"arcLen(x^2,x,0,t{EE92}x)", "ERROR:Dependent Value"},
        {"arcLen(2x+1,x,0,1)", "5^(1/2)"},
        {"arcLen([[x]],x,0,1)", "ERROR:Wrong Argument Type"},
    });
}

}  // namespace
}  // namespace tl::test
