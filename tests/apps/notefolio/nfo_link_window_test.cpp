// Geometry link rows in the notebook window: the run button, the field's
// target, and the linked objects the document keeps.
#include <gtest/gtest.h>

#include "apps/geometry/figures/geo_expr_text_link.h"
#include "apps/geometry/figures/geo_expr_text_value.h"
#include "apps/notefolio/nfo_math_expr_editor.h"
#include "gui/gui_message_window.h"
#include "nfo_window_fixture.h"

namespace tl {
namespace {

class NfoLinkWindowTest : public NfoWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NE(Launch(), nullptr);
        row = window->NewRow(kNfoLinkRowMarker, false, nullptr);
        editor = NfoLinkEditor(row);
        ASSERT_NE(editor, nullptr);
        Focus(row);
        OsCurrentApplication()->SetInputHandler(nullptr);
    }
    int TextLinks() const {
        int n = 0;
        for (int i = 0; i < window->Doc().Members().Count(); ++i)
            n += dynamic_cast<GeoExprTextLink*>(window->Doc().MemberAt(i)) != nullptr;
        return n;
    }

    GuiObject* row = nullptr;
    NfoMathExprEditor* editor = nullptr;
};

TEST_F(NfoLinkWindowTest, TheRunButtonRefusesABadEntryAndStoresAGoodOneWithUndo) {
    editor->SetText(MbString("1+"), false);
    bool boxShown = false;
    script.Then([&] { Send(Signal(NfoCmd::kRun)); });
    script.Then([&] { boxShown = dynamic_cast<GuiMessageWindow*>(pm->KeyOwner()) != nullptr; });
    script.Key(13);
    Run();
    EXPECT_TRUE(boxShown) << "the error is shown";
    EXPECT_EQ(OsCurrentApplication()->InputHandlerObject(), nullptr) << "no undo record";
    EXPECT_STREQ(editor->Value()->GetText().Text(), "");
    EXPECT_EQ(window->CurrentRow(), row);

    editor->SetText(MbString("x^2"), false);
    Send(Signal(NfoCmd::kRun));
    EXPECT_STREQ(editor->Value()->GetText().Text(), "x^2");
    EXPECT_EQ(window->CurrentRow(), row);
    ASSERT_NE(OsCurrentApplication()->InputHandlerObject(), nullptr);
    OsCurrentApplication()->InputHandlerObject()->Run();
    EXPECT_STREQ(editor->Value()->GetText().Text(), "");
    EXPECT_STREQ(editor->GetText(false).Text(), "");
}

TEST_F(NfoLinkWindowTest, ALinkFieldLinksInTheWindowsDocument) {
    EXPECT_EQ(editor->Target(), &window->Doc());
}

}  // namespace
}  // namespace tl
