// The Geometry Text command through the real program: the Text dialog opened
// from the Draw menu, a text typed and confirmed, the math text placed at the
// top left of the view; a second text in the next free row, blanks making
// nothing, and both framed when selected. The session checks after every
// event that the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/geometry/figures/geo_text_figures.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_window.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "numbers/bcd_fallback.h"
#include "os/dialogs/kit/gui_settings_dialog.h"
#include "os/os_app_table.h"
#include "os/os_application.h"

namespace tl {
namespace {

class GeometryTextEndToEnd : public test::HandheldSession {
protected:
    static GeoWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<GeoWindow*>(app->WindowOfType(GeoWindow::kWindowType)) : nullptr;
    }
    static std::vector<GeoMathTextFigure*> Texts() {
        std::vector<GeoMathTextFigure*> texts;
        for (GeoFigure* f : Window()->Doc().Store().List1().Visible())
            if (auto* t = dynamic_cast<GeoMathTextFigure*>(f); t != nullptr && !t->IsDeleted()) texts.push_back(t);
        return texts;
    }
    static GuiObject* DialogButton(std::uint16_t id) {
        for (GuiObject* c = GuiGetPresentationManager()->FirstChild(); c; c = c->NextSibling())
            if (dynamic_cast<GuiSettingsDialog*>(c)) return c->Find(id, true);
        return nullptr;
    }
    void Open() {
        for (int i = 0; i < OsApp::kGeometry; ++i) Key(Qt::Key_Right);
        Click(HostCmd::kExe);
        Then([] { ASSERT_NE(Window(), nullptr); });
    }
    // The Text dialog with the text typed, confirmed with its OK button.
    void TypeText(const std::string& text, const char* golden = nullptr) {
        TapMenu({"Draw", "Text"});
        Then([] { ASSERT_NE(DialogButton(GuiButtonId::kOk), nullptr); });
        Type(text);
        if (golden != nullptr) ExpectScreen(golden);
        TapOn([] { return DialogButton(GuiButtonId::kOk); });
        Then([] { EXPECT_EQ(DialogButton(GuiButtonId::kOk), nullptr); });
    }
    static double Y(const GeoMathTextFigure* t) { return BcdFallbackRealToDouble(t->Position().y.Real()); }
};

TEST_F(GeometryTextEndToEnd, TypedTextsArePlacedInFreeRowsAndBlanksMakeNothing) {
    Open();
    TypeText("x+1", "geometry_text_dialog");
    Then([] {
        const std::vector<GeoMathTextFigure*> texts = Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(std::string(texts[0]->BoxText().Text()), "x+1");
        EXPECT_FALSE(texts[0]->IsPinned());
    });
    TypeText("   ");
    Then([] { EXPECT_EQ(Texts().size(), 1u) << "blanks make no text"; });
    TypeText("ab");
    Then([] {
        const std::vector<GeoMathTextFigure*> texts = Texts();
        ASSERT_EQ(texts.size(), 2u);
        const GeoMathTextFigure* first = std::string(texts[0]->BoxText().Text()) == "x+1" ? texts[0] : texts[1];
        const GeoMathTextFigure* second = first == texts[0] ? texts[1] : texts[0];
        EXPECT_LT(Y(second), Y(first)) << "the next free row is below the first text";
        EXPECT_EQ(BcdFallbackRealToDouble(second->Position().x.Real()),
                  BcdFallbackRealToDouble(first->Position().x.Real()));
    });
    ExpectScreen("geometry_text_placed");
    // Selected texts are framed, with the mark of a text not pinned beside.
    TapMenu({"Edit", "Select All"});
    ExpectScreen("geometry_text_selected");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
