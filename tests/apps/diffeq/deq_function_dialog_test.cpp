// The Function dialog: type changes convert the figure, OK refuses an empty
// field with its message, and the dialog runs in the function angle unit.
#include <memory>
#include <string>

#include "apps/diffeq/deq_editor_rows.h"
#include "apps/diffeq/deq_function_dialog.h"
#include "apps/diffeq/deq_function_texts.h"
#include "apps/diffeq/deq_graph_figures.h"
#include "apps/geometry/figures/geo_figure.h"
#include "base/base_state.h"
#include "base/setup_flags.h"
#include "deq_fixture.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_message_window.h"
#include "gui/gui_text_box.h"
#include "gui/gui_state.h"

namespace tl::test {
namespace {

class DeqFunctionDialogTest : public DeqTest {
protected:
    void TapButton(std::uint16_t id) {
        script.Then([id] {
            GuiObject* b = nullptr;
            for (GuiObject* c = GuiGetPresentationManager()->FirstChild(); c && !b; c = c->NextSibling())
                if (c->TypeCode() >= GuiType::kWindow) b = c->Find(id, true);
            ASSERT_NE(b, nullptr);
            const GuiRect& f = b->Frame();
            for (std::uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
                GuiMessage m;
                m.type = type;
                m.SetWord0(GuiPackPoint(std::int16_t((f.left + f.right) / 2), std::int16_t((f.top + f.bottom) / 2)));
                GuiGetMessageQueue()->Push(m);
            }
        });
        script.Ticks(2);
    }
};

TEST_F(DeqFunctionDialogTest, APolarFigureBecomesParametricOnZeroToOneKeepingItsExpression) {
    OsSetFlags3839Field(2, 2);  // function angles in degrees
    DeqFigureTexts texts;
    texts[0] = "2";
    texts[2] = "0";
    texts[3] = "180";
    DeqFunctionDialog dialog(DeqFigureFromTexts(kDeqGraphPolar, texts), true);
    EXPECT_EQ(DeqFigureTextsOf(dialog.Figure())[3], "180");
    ASSERT_EQ(dialog.Row()->FieldCount(), 3);
    dialog.SetType(kDeqGraphParametric);
    ASSERT_EQ(dialog.Figure()->TypeCode(), kDeqGraphParametric);
    const DeqFigureTexts after = DeqFigureTextsOf(dialog.Figure());
    EXPECT_EQ(after[0], "2");
    EXPECT_EQ(after[2], "0");
    EXPECT_EQ(after[3], "1");
    ASSERT_EQ(dialog.Row()->FieldCount(), 4);
    EXPECT_EQ(dialog.Row()->Field(0)->Text(), "2");
    dialog.SetType(kDeqGraphPolar);
    EXPECT_EQ(DeqFigureTextsOf(dialog.Figure())[3], "360");
}

TEST_F(DeqFunctionDialogTest, OkWithAnEmptyFieldAsksForAValueAndKeepsTheDialog) {
    std::string boxText;
    std::uint8_t unitInside = 9;
    OsSetSetupFlag(kFlagAngleUnit, 1);
    OsSetFlags3839Field(2, 3);  // function angles in grads
    script.Then([&] { unitInside = static_cast<std::uint8_t>(OsGetSetupFlag(kFlagAngleUnit)); });
    TapButton(GuiButtonId::kOk);
    // The box over the dialog: its text, then its OK.
    script.Then([&] {
        for (GuiObject* c = GuiGetPresentationManager()->FirstChild(); c; c = c->NextSibling())
            if (auto* box = dynamic_cast<GuiMessageWindow*>(c))
                if (box->MessageBox() && box->MessageBox()->Text()) boxText = box->MessageBox()->Text();
    });
    TapButton(GuiButtonId::kOk);
    script.Then([] {
        bool open = false;
        for (GuiObject* c = GuiGetPresentationManager()->FirstChild(); c; c = c->NextSibling())
            if (dynamic_cast<DeqFunctionDialog*>(c)) open = true;
        EXPECT_TRUE(open);
    });
    TapButton(GuiButtonId::kCancel);
    GeoFigure* made = DeqNewFunction(kDeqGraphFunction, true);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(boxText, "Please enter a value");
    EXPECT_EQ(unitInside, 2);
    EXPECT_EQ(OsGetSetupFlag(kFlagAngleUnit), 1);
}

}  // namespace
}  // namespace tl::test
