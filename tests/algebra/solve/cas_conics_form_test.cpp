// conicsForm typed as the Conics application types it: classification and
// coefficients, the standard forms, and the drawing equations.
#include <gtest/gtest.h>

#include "typed_fixture.h"

namespace tl::test {
namespace {

using ConicsFormTest = TypedTest;

TEST_F(ConicsFormTest, ClassifiesAndNormalises) {
    ExpectTyped({
        {"conicsForm(x^2+y^2=4,0)", "{1,0,1,0,0,-4,7,x^2+y^2=4}"},
        {"conicsForm(y=x^2-2x+3,0)", "{1,0,0,-2,-1,3,5,y=x^2-2*x+3}"},
        {"conicsForm(x^2-y^2=0,0)", "{1,0,-1,0,0,0,17,x^2-y^2=0}"},
        {"conicsForm(x{EE92}y=1,0)", "{0,1,0,0,0,-1,13,x*y=1}"},
        {"conicsForm(x^2+y^2+1=0,0)", "{1,0,1,0,0,1,0,x^2+y^2+1=0}"},
        {"conicsForm(4x^2+9y^2-8x-36y+4=0,0)", "{4,0,9,-8,-36,4,9,4*x^2+9*y^2-8*x-36*y+4=0}"},
        {"conicsForm(9x^2-4y^2=36,0)", "{9,0,-4,0,0,-36,11,9*x^2-4*y^2=36}"},
        {"conicsForm(y^2-x^2=1,0)", "{1,0,-1,0,0,1,12,y^2-x^2=1}"},
        {"conicsForm(x=y^2,0)", "{0,0,1,-1,0,0,3,x=y^2}"},
        {"conicsForm(x^2+x{EE92}y+y^2=1,0)", "{1,1,1,0,0,-1,10,x^2+y^2+x*y=1}"},
        {"conicsForm(x^2+2x{EE92}y+y^2=x,0)", "{1,2,1,-1,0,0,6,x^2+y^2+2*x*y=x}"},
        {"conicsForm(y=2x+1,0)", "{0,0,0,2,-1,1,14,y=2*x+1}"},
        {"conicsForm(x=3,0)", "{0,0,0,1,0,-3,15,x=3}"},
        // A point, and parallel lines: a degenerate conic with and without
        // real points.
        {"conicsForm(x^2+y^2=0,0)", "{1,0,1,0,0,0,0,x^2+y^2=0}"},
        {"conicsForm(y^2=1,0)", "{0,0,1,0,0,-1,17,y^2=1}"},
        {"conicsForm(y^2=-1,0)", "{0,0,1,0,0,1,0,y^2=-1}"},
    });
}

TEST_F(ConicsFormTest, RejectsWhatIsNoConic) {
    ExpectTyped({
        {"conicsForm(x^3+y=0,0)", "ERROR:Wrong Argument Type"},
        {"conicsForm(a{EE92}x^2+y=0,0)", "ERROR:Wrong Argument Type"},
        {"conicsForm(sin(x)=y,0)", "ERROR:Wrong Argument Type"},
        {"conicsForm(x^2+y^2=4,13)", "ERROR:Wrong Argument Type"},
    });
}

TEST_F(ConicsFormTest, WritesStandardForms) {
    ExpectTyped({
        {"conicsForm(y=x^2-2x+3,4)", "{1,0,0,-2,-1,3,5,y=(x-1)^2+2}"},
        {"conicsForm(y=x^2-2x+3,5)", "{1,0,0,-2,-1,3,5,y=x^2-2*x+3}"},
        {"conicsForm(x^2+y^2-2x-3=0,7)", "{1,0,1,-2,0,-3,7,(x-1)^2+y^2=4}"},
        {"conicsForm(x^2+2y^2=1,7)", "{1,0,2,0,0,-1,9}"},
        {"conicsForm(4x^2+9y^2-8x-36y+4=0,9)",
         "{4,0,9,-8,-36,4,9,(x-1)^2/9+(y-2)^2/4=1}"},
        {"conicsForm(9x^2-4y^2=36,11)", "{9,0,-4,0,0,-36,11,x^2/4-y^2/9=1}"},
        {"conicsForm(y^2-x^2=1,12)", "{1,0,-1,0,0,1,12,y^2-x^2=1}"},
        {"conicsForm(x=2y^2+4y,2)", "{0,0,2,-1,4,0,3,x=2*(y+1)^2-2}"},
        {"conicsForm(x=2y^2+4y,3)", "{0,0,2,-1,4,0,3,x=2*y^2+4*y}"},
        {"conicsForm(2x^2+2y^2=1,1)", "{2,0,2,0,0,-1,7,2*x^2+2*y^2-1=0}"},
    });
}

TEST_F(ConicsFormTest, GivesDrawingEquations) {
    ExpectTyped({
        {"conicsForm({7B}1,0,1,0,0,-4{7D},24)", "{x=2*cos(t),y=2*sin(t)}"},
        {"conicsForm({7B}1,0,-1,0,0,0{7D},34)", "{y=x,y=-x}"},
        {"conicsForm({7B}1,0,0,-2,-1,3{7D},22)", "{y=x^2-2*x+3}"},
        {"conicsForm({7B}0,0,0,1,0,-3{7D},32)", "{x=3}"},
        {"conicsForm({7B}0,0,1,-1,0,0{7D},20)", "{x=y^2}"},
        {"conicsForm({7B}4,0,9,-8,-36,4{7D},26)", "{x=3*cos(t)+1,y=2*sin(t)+2}"},
        {"conicsForm({7B}9,0,-4,0,0,-36{7D},28)", "{x=2/cos(t),y=3*tan(t)}"},
        {"conicsForm({7B}1,0,-1,0,0,1{7D},29)", "{x=tan(t),y=1/cos(t)}"},
        // Rotated kinds: turned by a quarter of pi (x*y=1), by arctan(1/0)/2
        // and for the parabola (x+y)^2=x.
        {"conicsForm({7B}0,1,0,0,0,-1{7D},30)", "{x=-tan(t)+1/cos(t),y=tan(t)+1/cos(t)}"},
        {"conicsForm({7B}1,1,1,0,0,-1{7D},27)",
         "{x=-sin(t)+3^(1/2)*cos(t)/3,y=sin(t)+3^(1/2)*cos(t)/3}"},
        {"conicsForm({7B}1,2,1,-1,0,0{7D},23)", "{x=2*t^2,y=-2*t^2+2^(1/2)*t}"},
        {"conicsForm({7B}0,1,0,0,0,0{7D},34)", "{x=0,y=0}"},
        {"conicsForm({7B}0,0,1,0,0,-1{7D},34)", "{y=-1,y=1}"},
    });
}

}  // namespace
}  // namespace tl::test
