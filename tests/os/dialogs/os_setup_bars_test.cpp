// The setup bars: each tap on a mode field switches its mode at once, posts
// the Basic Format's follow-up code and shows the new mode.
#include "os/dialogs/setup/os_setup_bars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/kernel/cas_modes.h"
#include "base/setup_flags.h"
#include "gui/gui_bar_window.h"
#include "gui/gui_dialog_keys.h"
#include "gui/gui_message_queue.h"
#include "kit_fixture.h"
#include "gui/gui_font.h"
#include "os/os_app_view.h"

namespace tl {
namespace {

class SetupBarTest : public KitFixture {
protected:
    SetupBarTest() {
        GuiGlobals().os.delayMs = [](uint32_t) {};
        OsDefaultSetupFlags();
        window = new GuiBarWindow(GuiRect(0, 0, 159, 239), GuiBorder::kThin);
        pm->Add(window, false);
    }

    template <typename Bar>
    Bar* Attach() {
        auto* bar = new Bar();
        window->AddDecoration(bar, false);
        return bar;
    }

    static OsSetupBarField* Field(GuiBottomBar* bar, std::uint16_t id) {
        for (GuiObject* c = bar->FirstChild(); c; c = c->NextSibling())
            if (c->Id() == id) return dynamic_cast<OsSetupBarField*>(c);
        return nullptr;
    }

    static std::string Text(GuiBottomBar* bar, std::uint16_t id) {
        OsSetupBarField* f = Field(bar, id);
        return f && f->Text() ? f->Text() : "";
    }

    static void Pen(GuiObject* field, std::uint16_t type, int x, int y) {
        GuiMessage m;
        m.type = type;
        m.SetWord0(GuiPackPoint(std::int16_t(x), std::int16_t(y)));
        m.target = field;
        field->Message(m);
    }

    // The pen goes down on the middle of the field's text (left-aligned) and
    // comes up moved by (upDx, upDy); the bar then gets what the field
    // signalled. Answers whether the field signalled.
    bool Tap(GuiBottomBar* bar, std::uint16_t id, int upDx = 0, int upDy = 0) {
        OsSetupBarField* f = Field(bar, id);
        if (!f) return false;
        const GuiRect& r = f->Frame();
        const int x = r.left + 1 + GuiFontTextWidth(f->Font(), f->Text()) / 2;
        const int y = (r.top + r.bottom) / 2;
        Pen(f, GuiMsg::kPenDown, x, y);
        Pen(f, GuiMsg::kPenMove, x + upDx, y + upDy);
        Pen(f, GuiMsg::kPenUp, x + upDx, y + upDy);
        const std::uint16_t signal = GuiSignalType(id, 8);
        bool signalled = false;
        for (const GuiMessage* m = queue->Head(); m; m = m->link) signalled |= m->type == signal;
        queue->PurgeType(signal);
        if (signalled) {
            GuiMessage m;
            m.type = signal;
            m.target = bar;
            m.source = f;
            bar->Message(m);
        }
        return signalled;
    }

    std::vector<std::uint16_t> TakeAfterLoop() {
        std::vector<std::uint16_t> out;
        for (const GuiMessage* m = queue->Head(); m; m = m->link)
            if (m->type == OsMsg::kAfterLoop) out.push_back(m->data);
        queue->PurgeType(OsMsg::kAfterLoop);
        return out;
    }

    GuiBarWindow* window = nullptr;
};

TEST_F(SetupBarTest, TheAngleFieldStepsThroughTheUnitsPostingEachTime) {
    auto* bar = Attach<OsCalcSetupBar>();
    EXPECT_EQ(Text(bar, OsSetupBarId::kAngle), "Rad");
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Tap(bar, OsSetupBarId::kAngle));
        seen.push_back(Text(bar, OsSetupBarId::kAngle));
        EXPECT_EQ(TakeAfterLoop(), std::vector<std::uint16_t>{1911});
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Deg", "Gra", "Rad"}));
    EXPECT_EQ(OsGetSetupFlag(kFlagAngleUnit), 1);
}

TEST_F(SetupBarTest, TheAssistantAsksFirstAndEmptiesTheDecimalField) {
    if (CasNoSymbolicMode()) GTEST_SKIP() << "no symbolic commands";
    OsSetSetupFlag(kFlagDecimal, 1);
    auto* bar = Attach<OsCalcSetupBar>();
    EXPECT_EQ(Text(bar, OsSetupBarId::kAssistant), "Alg");
    EXPECT_EQ(Text(bar, OsSetupBarId::kDecimal), "Decimal");
    script.Key(GuiDialogKeys::kEscCode).Ticks(2);
    Tap(bar, OsSetupBarId::kAssistant);
    EXPECT_EQ(OsGetSetupFlag(kFlagAssistant), 0);
    EXPECT_EQ(Text(bar, OsSetupBarId::kAssistant), "Alg");

    script.Key(GuiDialogKeys::kExeCode).Ticks(2);
    Tap(bar, OsSetupBarId::kAssistant);
    EXPECT_EQ(OsGetSetupFlag(kFlagAssistant), 1);
    EXPECT_EQ(Text(bar, OsSetupBarId::kAssistant), "Assist");
    EXPECT_EQ(Text(bar, OsSetupBarId::kDecimal), "");
    EXPECT_EQ(CasGetDecimalMode(), 0);

    // Off again without a question; a locked bar ignores the field.
    Tap(bar, OsSetupBarId::kAssistant);
    EXPECT_EQ(OsGetSetupFlag(kFlagAssistant), 0);
    bar->SetLocked(true);
    Tap(bar, OsSetupBarId::kAssistant);
    EXPECT_EQ(OsGetSetupFlag(kFlagAssistant), 0);
}

TEST_F(SetupBarTest, ComplexAndDecimalToggleOnlyTheirTwoValues) {
    auto* bar = Attach<OsCalcSetupBar>();
    EXPECT_EQ(Text(bar, OsSetupBarId::kComplex), "Real");
    Tap(bar, OsSetupBarId::kComplex);
    EXPECT_EQ(OsGetSetupFlag(kFlagComplex), 2);
    EXPECT_EQ(Text(bar, OsSetupBarId::kComplex), "Cplx");
    Tap(bar, OsSetupBarId::kDecimal);
    EXPECT_EQ(Text(bar, OsSetupBarId::kDecimal), "Decimal");

    OsSetSetupFlag(kFlagComplex, 0);
    bar->Refresh();
    EXPECT_EQ(Text(bar, OsSetupBarId::kComplex), "Cplx");
    Tap(bar, OsSetupBarId::kComplex);
    EXPECT_EQ(OsGetSetupFlag(kFlagComplex), 0);
}

TEST_F(SetupBarTest, APenReleasedOutsideTheFieldSignalsNothing) {
    auto* bar = Attach<OsCalcSetupBar>();
    EXPECT_FALSE(Tap(bar, OsSetupBarId::kAngle, 0, -30));
    EXPECT_FALSE(Field(bar, OsSetupBarId::kAngle)->IsPressed());
    EXPECT_EQ(OsGetSetupFlag(kFlagAngleUnit), 1);
    EXPECT_TRUE(TakeAfterLoop().empty());
}

TEST_F(SetupBarTest, TheVariantsLayOutTheirFields) {
    auto* numeric = Attach<OsNumericSetupBar>();
    std::vector<std::uint16_t> ids;
    for (GuiObject* c = numeric->FirstChild(); c; c = c->NextSibling()) ids.push_back(c->Id());
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{3, 4, 5}));
    // Fields stand 3 pixels apart.
    EXPECT_EQ(Field(numeric, 4)->Frame().left, Field(numeric, 3)->Frame().right + 3);
    // The sequence bar answers an angle change only when values were re-expressed.
    Tap(numeric, OsSetupBarId::kAngle);
    EXPECT_EQ(OsGetSetupFlag(kFlagAngleUnit), 0);

    auto* document = new OsDocumentSetupBar();
    ids.clear();
    for (GuiObject* c = document->FirstChild(); c; c = c->NextSibling()) ids.push_back(c->Id());
    if (!CasNoSymbolicMode())
        EXPECT_EQ(ids, (std::vector<std::uint16_t>{2, 10, 3, 4, 5}));
    document->SetMark(true);
    GuiObject* mark = document->FirstChild()->NextSibling();
    EXPECT_EQ(std::string(static_cast<GuiPrompt*>(mark)->Text()), "\xEE\x7B");
    delete document;
}

TEST_F(SetupBarTest, TheDocumentBarShowsEveryModeBesideItsMark) {
    auto* bar = Attach<OsDocumentSetupBar>();
    bar->Place();
    bar->SetMark(true);
    std::vector<GuiObject*> fields;
    for (GuiObject* c = bar->FirstChild(); c; c = c->NextSibling()) fields.push_back(c);
    ASSERT_GE(fields.size(), 4u);
    // No field covers another: the mark stays 9 pixels wide.
    for (std::size_t i = 0; i < fields.size(); ++i)
        for (std::size_t j = i + 1; j < fields.size(); ++j)
            EXPECT_FALSE(GuiRect::Overlaps(fields[i]->Frame(), fields[j]->Frame()))
                << fields[i]->Id() << " over " << fields[j]->Id();
    EXPECT_EQ(bar->FindField(OsSetupBarId::kMark)->Frame().Width(), 9);

    // Each mode's text reaches the screen.
    screen->BeginDraw(nullptr);
    screen->Invalidate(GuiRect(0, 0, 159, 239));
    window->Draw();
    screen->EndDraw();
    const GuiRaster& r = Raster();
    auto inked = [&](std::uint16_t id) {
        const GuiRect& f = bar->FindField(id)->Frame();
        int ink = 0;
        for (int y = f.top; y <= f.bottom; ++y)
            for (int x = f.left; x <= f.right; ++x) ink += (r.rows[y][x >> 3] >> (7 - (x & 7))) & 1;
        return ink;
    };
    for (const std::uint16_t id : {OsSetupBarId::kMark, OsSetupBarId::kDecimal,
                                   OsSetupBarId::kComplex, OsSetupBarId::kAngle})
        EXPECT_GT(inked(id), 0) << "field " << id;
}

}  // namespace
}  // namespace tl
