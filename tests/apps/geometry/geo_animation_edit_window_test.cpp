// Edit Animations: the window of the other half shows the steps and each
// animation's range, applies them when left (refusing what the animation
// refuses and showing the stored values again), and removes rows.
#include "apps/geometry/geo_animation_edit_window.h"

#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_memory.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/geometry/figures/geo_circle.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_message.h"
#include "os/os_app_fixture.h"
#include "os/os_application.h"

namespace tl {
namespace edit_window_test {

BcdValue Int(int n) { return BcdValue::BcdValFromInt(n); }

std::string TextOf(const GuiEditLine* field) {
    return field != nullptr && field->Text() != nullptr ? field->Text() : "<none>";
}

class GeoAnimationEditWindowTest : public OsAppFixture {
protected:
    GeoAnimationEditWindowTest() {
        // Range texts are read by the algebra.
        CasMemoryReset();
        CasTextBufferOpen();
        window = new GeoWindow(OsFullAppRect(), app, nullptr, true);
        app->AddWindow(window, true);
        GeoDocument& doc = window->Doc();
        auto* circle = new GeoCircle(Int(0), Int(0), Int(2));
        doc.Store().Insert(circle);
        GeoPenRecord pen;
        pen.x = Int(5);
        pen.y = Int(5);
        pen.tolerance = Int(1) / 5;
        pen.precision = Int(1) / 100;
        point = doc.DrawPoint(pen);
        relation = new GeoDependent53(point, circle, Int(0), Int(0), Int(1));
        EXPECT_EQ(doc.Store().Add(relation), nullptr);
        doc.Animation().AddAnimated(relation);
        doc.Animation().AddTrace(point, &doc.Store());
        Command(window, GeoCmd::kEditAnimations);
        OsAppView* other = app->OtherWindow(window);
        edit = other != nullptr && other->TypeCode() == GeoAnimationEditWindow::kWindowType
                   ? static_cast<GeoAnimationEditWindow*>(other)
                   : nullptr;
    }
    ~GeoAnimationEditWindowTest() override { CasTextBufferClose(); }
    static void Command(GuiObject* target, std::uint16_t command) {
        GuiMessage m;
        m.type = GuiSignalType(command, 8);
        m.target = target;
        target->Message(m);
    }
    GeoWindow* window = nullptr;
    GeoFigure* point = nullptr;
    GeoDependent53* relation = nullptr;
    GeoAnimationEditWindow* edit = nullptr;
};

TEST_F(GeoAnimationEditWindowTest, StepsOutsideTwoToAHundredAreRefusedAndShownAgain) {
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->IsDependent());
    EXPECT_EQ(TextOf(edit->StepsField()), "20");
    EXPECT_EQ(TextOf(edit->StartField(0)), "0");
    EXPECT_EQ(TextOf(edit->EndField(0)), "1");
    struct Case {
        const char* typed;
        std::int32_t stored;
    };
    for (const Case c : {Case{"1", 20}, Case{"101", 20}, Case{"100", 100}, Case{"2", 2}, Case{"0", 2}}) {
        edit->StepsField()->SetText(c.typed);
        edit->Apply();
        EXPECT_EQ(window->Doc().Animation().Steps(), c.stored) << c.typed;
        EXPECT_EQ(TextOf(edit->StepsField()), std::to_string(c.stored)) << c.typed;
    }
}

// The texts are applied when the sheet's half becomes the active one.
TEST_F(GeoAnimationEditWindowTest, LeavingTheWindowAppliesWhatWasTyped) {
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(app->ActiveWindow(), edit);
    edit->StepsField()->SetText("7");
    EXPECT_EQ(window->Doc().Animation().Steps(), 20);
    app->ActivateWindow(window);
    EXPECT_EQ(window->Doc().Animation().Steps(), 7);
}

// A range the relation refuses is not kept, and the window shows the stored
// texts again instead of what was typed.
TEST_F(GeoAnimationEditWindowTest, ARefusedRangeKeepsTheStoredTextsAndShowsThem) {
    ASSERT_NE(edit, nullptr);
    edit->StartField(0)->SetText("1/2");
    edit->Apply();
    const std::string kept = relation->StartText().Text();
    EXPECT_EQ(kept, "0.5");
    edit->StartField(0)->SetText("10^7");
    edit->EndField(0)->SetText("3");
    edit->Apply();
    EXPECT_EQ(relation->StartText().Text(), kept);
    EXPECT_EQ(TextOf(edit->StartField(0)), kept) << "the typed text is not left standing";
    EXPECT_EQ(TextOf(edit->EndField(0)), std::string(relation->EndText().Text()));
}

TEST_F(GeoAnimationEditWindowTest, RemoveButtonsTakeTheirAnimationOrTraceAway) {
    ASSERT_NE(edit, nullptr);
    GeoAnimation& animation = window->Doc().Animation();
    ASSERT_EQ(edit->FirstTraceId(), GeoAnimationEditWindow::kFirstAnimationId + 3);
    ASSERT_EQ(edit->LastId(), edit->FirstTraceId());
    // The edit lines do nothing on their own.
    Command(edit, GeoAnimationEditWindow::kFirstAnimationId);
    EXPECT_EQ(animation.Count(), 1);
    Command(edit, edit->FirstTraceId());
    EXPECT_EQ(animation.Traces()[0].state, GeoTraceEntry::kRemoved);
    EXPECT_EQ(edit->LastId(), edit->FirstTraceId() - 1) << "the trace row is gone";
    Command(edit, GeoAnimationEditWindow::kFirstAnimationId + 2);
    EXPECT_EQ(animation.Count(), 0);
    EXPECT_EQ(edit->StartField(0), nullptr);
    EXPECT_EQ(edit->FirstTraceId(), GeoAnimationEditWindow::kFirstAnimationId);
}

}  // namespace edit_window_test
}  // namespace tl
