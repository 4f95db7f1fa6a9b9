// The file dialogs' filter lists, turned into Qt's form.
#include <gtest/gtest.h>

#include "host/qt/host_ui.h"

namespace tl::test {
namespace {

TEST(HostUiTest, FilterListsKeepTheirPatterns) {
    struct Case {
        const char* list;
        const char* qt;
    } const cases[] = {
        // A name without its pattern in parentheses would match nothing.
        {"MathML (*.mml)|*.mml|XHTML (*.xhtml)|*.xhtml|All Files|*.*||",
         "MathML (*.mml);;XHTML (*.xhtml);;All Files (*)"},
        {"Tallimor Manager Files (*.vtl;*.xtl)|*.vtl;*.xtl|Flash Files (*.fls)|*.fls||",
         "Tallimor Manager Files (*.vtl *.xtl);;Flash Files (*.fls)"},
        // The pattern half is what filters, whatever the name shows.
        {"Pictures (*.bmp)|*.bmp;*.png|", "Pictures (*.bmp *.png)"},
        {"Virtual Tallimor Files (*.vtl)|*.vtl|", "Virtual Tallimor Files (*.vtl)"},
        {"Bitmap Files|*.bmp", "Bitmap Files (*.bmp)"},
        {"No pattern||Text|*.txt|", "Text (*.txt)"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(HostQtFilter(c.list), c.qt) << c.list;
}

}  // namespace
}  // namespace tl::test
