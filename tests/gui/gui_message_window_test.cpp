// Message boxes, meters and progress boxes: the button row, the two layouts,
// modal and modeless ends, the event loop's close error, the bar and its text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/base_state.h"
#include "gui/gui_button.h"
#include "gui/gui_font_table.h"
#include "gui/gui_meter.h"
#include "gui/gui_message_window.h"
#include "gui/gui_probes.h"
#include "gui/gui_progress_box.h"
#include "gui/gui_text_box.h"
#include "gui/gui_title_bar.h"
#include "gui/gui_widget_paint.h"
#include "support/gui_loop_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

const char* EnglishText(uint16_t id) {
    switch (id) {
        case 93: return "OK";
        case 94: return "Cancel";
        case 95: return "EXE";
        case 96: return "ESC";
        case 97: return "INPUT";
        case 98: return "Yes";
        case 99: return "No";
        case 100: return "Set";
        case 101: return "Goto";
        case 102: return "COPY";
        case 103: return "Abort";
        case 104: return "Retry";
        case 340: return "ERROR!";
        case 353: return "Memory full";
        default: return nullptr;
    }
}

// A 16 x 16 ringed square.
constexpr uint8_t kIconRows[] = {0xFF, 0xFF, 0x80, 0x01, 0xBF, 0xFD, 0xA0, 0x05, 0xAF, 0xF5,
                                 0xA8, 0x15, 0xAB, 0xD5, 0xAA, 0x55, 0xAA, 0x55, 0xAB, 0xD5,
                                 0xA8, 0x15, 0xAF, 0xF5, 0xA0, 0x05, 0xBF, 0xFD, 0x80, 0x01,
                                 0xFF, 0xFF};
GuiBitmap Icon() {
    GuiBitmap b;
    b.flags = GuiBitmap::kNotOwned;
    b.width = 16;
    b.height = 16;
    b.data = const_cast<uint8_t*>(kIconRows);
    return b;
}

constexpr uint16_t kThin = GuiBorder::kThin;
constexpr uint16_t kOk = GuiMessageStyle::kOk;
constexpr uint16_t kCancel = GuiMessageStyle::kCancel;

int CentreX(const GuiObject* o) {
    return (o->Frame().left + o->Frame().right) / 2;
}
int CentreY(const GuiObject* o) {
    return (o->Frame().top + o->Frame().bottom) / 2;
}

// The box's text buttons, left to right.
std::vector<GuiTextButton*> Buttons(const GuiObject* box) {
    std::vector<GuiTextButton*> out;
    for (GuiObject* c = box->FirstChild(); c; c = c->NextSibling())
        if (c->TypeCode() == GuiType::kTextButton) out.push_back(static_cast<GuiTextButton*>(c));
    std::sort(out.begin(), out.end(), [](const GuiObject* a, const GuiObject* b) {
        return a->Frame().left < b->Frame().left;
    });
    return out;
}

void PushTap(const GuiObject* o) {
    for (uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
        GuiMessage m;
        m.type = type;
        m.SetWord0(GuiPackPoint(int16_t(CentreX(o)), int16_t(CentreY(o))));
        GuiGetMessageQueue()->Push(m);
    }
}

class MessageBoxTest : public GuiLoopFixture {
protected:
    MessageBoxTest() {
        BaseGlobals().os.getMessage = EnglishText;
        GuiGlobals().os.delayMs = [](uint32_t) {};
    }
    ~MessageBoxTest() override { BaseGlobals().os.getMessage = nullptr; }

    GuiMessageWindow* Short(const char* title, const char* text, uint16_t style,
                            uint16_t second = 0, const GuiBitmap* icon = nullptr,
                            GuiObject* notify = nullptr) {
        return new GuiMessageWindow(GuiMessageWindow::kShortForm, title, text, style, second, icon,
                                    notify);
    }

    // Replaces the presentation manager by one of the size.
    void UseScreen(int width, int height) {
        root.reset();
        auto manager = std::make_unique<GuiPresentationManager>(
            GuiRect(0, 0, int16_t(width - 1), int16_t(height - 1)));
        pm = manager.get();
        root = std::move(manager);
    }
};

// ---- the button row ----

TEST_F(MessageBoxTest, OkAndCancelMakeACentredRowThatEndsTheModalRunWithTheirIds) {
    struct Case {
        const char* what;
        std::function<void(GuiMessageWindow*)> act;
        uint16_t result;
    };
    const Case cases[] = {
        {"EXE", [this](GuiMessageWindow*) { script.Key(GuiDialogKeys::kExeCode).Ticks(2); },
         GuiButtonId::kOk},
        {"ESC", [this](GuiMessageWindow*) { script.Key(GuiDialogKeys::kEscCode).Ticks(2); },
         GuiButtonId::kCancel},
        {"tap Cancel",
         [this](GuiMessageWindow* box) { script.Then([box] { PushTap(Buttons(box)[1]); }); },
         GuiButtonId::kCancel},
        {"close request",
         [this](GuiMessageWindow* box) {
             script.Then([box] {
                 GuiMessage close;
                 close.type = GuiMsg::kClose;
                 close.target = box;
                 GuiGetMessageQueue()->Push(close);
             });
         },
         GuiButtonId::kClose},
    };
    for (const Case& c : cases) {
        GuiMessageWindow* box = Short("Save", "Save the changes?", kThin | kOk | kCancel);
        const std::vector<GuiTextButton*> row = Buttons(box);
        ASSERT_EQ(row.size(), 2u);
        EXPECT_STREQ(row[0]->Text(), "OK");
        EXPECT_STREQ(row[1]->Text(), "Cancel");
        const int x = box->Client().left + (box->Client().Width() - (2 * 39 + 8)) / 2;
        EXPECT_EQ(row[0]->Frame().left, x - 1);
        EXPECT_EQ(row[0]->Frame().right, x + 38);
        EXPECT_EQ(row[1]->Frame().left - row[0]->Frame().left, 47);
        EXPECT_EQ(row[1]->Frame().Width(), 40);
        EXPECT_EQ(row[0]->Frame().bottom, box->Client().bottom - 5);
        c.act(box);
        EXPECT_EQ(script.RunModal(*box), c.result) << c.what;
        GuiRunModalLoop(queue.get());
    }
}

TEST_F(MessageBoxTest, TheRowTakesTheFirstThreeButtonsInTheTablesOrder) {
    using namespace GuiMessageStyle;
    struct Case {
        uint16_t style;
        uint16_t second;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {uint16_t(kYes | kOk | kNo | kCancel), 0, {"Yes", "OK", "No"}},
        {uint16_t(kCancel | kAbort), GuiMessageSecond::kGoto, {"Goto", "Cancel", "Abort"}},
        {kRetry, uint16_t(GuiMessageSecond::kSet | GuiMessageSecond::kCopy), {"Set", "COPY", "Retry"}},
        {0, uint16_t(GuiMessageSecond::kInput | GuiMessageSecond::kExe | GuiMessageSecond::kEsc),
         {"INPUT", "EXE", "ESC"}},
    };
    for (const Case& c : cases) {
        GuiMessageWindow* box = Short(nullptr, "Choose", uint16_t(kThin | c.style), c.second);
        std::vector<std::string> texts;
        for (const GuiTextButton* b : Buttons(box)) texts.push_back(b->Text());
        EXPECT_EQ(texts, c.texts);
        delete box;
    }
}

// ---- the two forms ----

TEST_F(MessageBoxTest, TheShortFormReservesRoomForTheRowAndTheTitleOnlyWhenItHasThem) {
    GuiMessageWindow* plain = Short(nullptr, "Done", kThin);
    GuiMessageWindow* ok = Short(nullptr, "Done", kThin | kOk);
    GuiMessageWindow* titled = Short("Note", "Done", kThin | kOk);
    EXPECT_TRUE(Buttons(plain).empty());
    const int textHeight = GuiFontTextHeight(GuiGetFont(14), "Done");
    const int okHeight = GuiFontTextHeight(GuiGetFont(3), "OK");
    EXPECT_EQ(plain->Frame().Height() - 1, 26 + textHeight + 8);
    EXPECT_EQ(ok->Frame().Height() - plain->Frame().Height(), okHeight);
    EXPECT_EQ(titled->Frame().Height() - ok->Frame().Height(), titled->TitleBar()->HeightWord());
    EXPECT_EQ((titled->Client().top - titled->Frame().top) - (ok->Client().top - ok->Frame().top),
              titled->TitleBar()->HeightWord());
    for (const GuiMessageWindow* box : {plain, ok, titled}) {
        EXPECT_EQ(box->Frame(), GuiRect(5, int16_t(130 - (box->Frame().Height() - 1)), 155, 130));
        EXPECT_EQ(box->Client().right, 154);
        EXPECT_EQ(box->Client().bottom, 129);
        EXPECT_EQ(box->TextWidth(), GuiFontTextWidth(GuiGetFont(14), "Done") + 16);
    }
    delete plain;
    delete ok;
    delete titled;

    // With a notify target the box is centred on it.
    auto* target = Make<Probe>(pm, "app", GuiRect(0, 0, 159, 199));
    GuiMessageWindow* centred = Short(nullptr, "Done", kThin, 0, nullptr, target);
    EXPECT_EQ(centred->Frame().left, (160 - 151) / 2);
    EXPECT_EQ(centred->Frame().top, (200 - centred->Frame().Height()) / 2);
    delete centred;
}

TEST_F(MessageBoxTest, TheLongFormScrollsALongMessageAndDropsASubTextWithoutIcon) {
    const GuiBitmap icon = Icon();
    const char* seven = "one\ntwo\nthree\nfour\nfive\nsix\nseven";
    const char* three = "one\ntwo\nthree";
    struct Case {
        const char* sub;
        const char* message;
        const GuiBitmap* icon;
        int a;              // the content height
        bool subShown;
        GuiRect messageBox;  // (on a frame whose bottom is 130)
        bool scrolls;
    };
    const Case cases[] = {
        {nullptr, seven, nullptr, 52 + 49, false, GuiRect(8, 150 - 101, 150, 150 - 101 + 50), true},
        {"Sub", three, nullptr, 27 + 49, false, GuiRect(9, 150 - 76 - 3, 151, 150 - 76 + 27), false},
        {"Sub", three, &icon, 17 + 27 + 55, true, GuiRect(9, 176 - 99 - 3, 151, 176 - 99 + 27),
         false},
        {"Sub", nullptr, &icon, 17 + 49, true, GuiRect(), false},
        {nullptr, nullptr, nullptr, 49, false, GuiRect(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        auto* box = new GuiMessageWindow("Title", c.sub, c.message, kThin | kOk, 0, c.icon, 0, 0);
        EXPECT_EQ(box->Frame(), GuiRect(5, int16_t(130 - c.a), 154, 130));
        EXPECT_EQ(box->Client(), box->Frame());
        EXPECT_EQ(box->SubTextBox() != nullptr, c.subShown);
        if (c.subShown) {
            EXPECT_EQ(box->SubTextBox()->Frame(),
                      GuiRect(30, int16_t(150 - c.a), 151, int16_t(17 - c.a + 154)));
        }
        if (c.message) {
            ASSERT_NE(box->MessageBox(), nullptr);
            EXPECT_EQ(box->MessageBox()->Frame(), c.messageBox);
            EXPECT_EQ(box->MessageBox()->VerticalBar() != nullptr, c.scrolls);
            EXPECT_EQ(box->MessageHeight(), c.scrolls ? 52 : 27);
        } else {
            EXPECT_EQ(box->MessageBox(), nullptr);
        }
        EXPECT_EQ(Buttons(box).size(), 1u);
        delete box;
    }

    auto* two = new GuiMessageWindow(nullptr, "Name:", "x1", kThin, 0, nullptr, 0, 1);
    EXPECT_EQ(two->Frame(), GuiRect(5, 64, 154, 130));
    EXPECT_EQ(two->SubTextBox()->Frame(), GuiRect(10, 77, 147, 90));
    EXPECT_EQ(two->MessageBox()->Frame(), GuiRect(10, 90, 147, 111));
    delete two;
}

TEST_F(MessageBoxTest, OnALargerScreenEveryBoxIsShiftedByTheScreenOffset) {
    struct Layout {
        GuiRect shortFrame, longFrame, messageBox, button;
    };
    auto measure = [this] {
        GuiMessageWindow* s = Short(nullptr, "Done", kThin | kOk);
        auto* l = new GuiMessageWindow(nullptr, nullptr, "Text", kThin | kOk, 0, nullptr, 0, 0);
        const Layout out{s->Frame(), l->Frame(), l->MessageBox()->Frame(), Buttons(l)[0]->Frame()};
        delete s;
        delete l;
        return out;
    };
    const Layout small = measure();
    UseScreen(320, 480);
    Layout big = measure();
    for (GuiRect* r : {&big.shortFrame, &big.longFrame, &big.messageBox, &big.button})
        r->Shift(-80, -120);
    EXPECT_EQ(big.shortFrame, small.shortFrame);
    EXPECT_EQ(big.longFrame, small.longFrame);
    EXPECT_EQ(big.messageBox, small.messageBox);
    EXPECT_EQ(big.button, small.button);
}

TEST_F(MessageBoxTest, InTheResizableDisplayALayoutChangeBringsTheBoxHome) {
    for (const bool resizable : {true, false}) {
        host.SetResizableMode(resizable);
        GuiMessageWindow* box = Short("Note", "Done", kThin | kOk);
        const GuiRect home = box->Frame();
        pm->Add(box, false);
        GuiRect moved = home;
        moved.Shift(-3, -40);
        GuiSendResize(box, moved);
        pm->Resize(GuiRect(0, 0, 159, 239));
        EXPECT_EQ(box->Frame(), resizable ? home : moved);
        EXPECT_EQ(box->TitleBar()->Frame().top, box->Frame().top + 2);
        delete box;
    }
}

// ---- modeless boxes ----

TEST_F(MessageBoxTest, AModelessBoxClosedByOkTellsItsTargetAndDestroysItself) {
    auto* target = Make<Probe>(pm, "app", GuiRect(0, 0, 159, 239));
    GuiMessageWindow* box = Short("Note", "Sent", kThin | kOk, 0, nullptr, target);
    const GuiWatch watch(box);
    pm->Add(box, false);
    GuiTextButton* ok = Buttons(box)[0];
    script.Tap(CentreX(ok), CentreY(ok));
    script.Run(*pm);
    EXPECT_FALSE(watch);
    ASSERT_EQ(target->Count(GuiMsg::kMessageBoxClosed), 1);
    const GuiMessage* m = target->Last(GuiMsg::kMessageBoxClosed);
    EXPECT_EQ(m->data, 16168);
    EXPECT_EQ(m->source, box);

    // Shown without a target, the parent is told.
    auto* app = Make<Recorder<GuiWindow>>(pm, GuiRect(0, 0, 159, 239), uint16_t{0});
    GuiMessageWindow* second = Short(nullptr, "Sent", kThin | kCancel);
    app->Add(second, false);
    EXPECT_EQ(second->NotifyTarget(), app);
    GuiTextButton* cancel = Buttons(second)[0];
    script.Tap(CentreX(cancel), CentreY(cancel));
    script.Run(*pm);
    ASSERT_EQ(app->Count(GuiMsg::kMessageBoxClosed), 1);
    EXPECT_EQ(app->Last(GuiMsg::kMessageBoxClosed)->data, GuiSignalType(GuiButtonId::kCancel, 8));
}

// ---- the event loop's close error ----

TEST_F(MessageBoxTest, TheEventLoopShowsAPendingCloseErrorAndClosesTheApplication) {
    bool appDeleted = false;
    auto* app = new Probe("app", GuiRect(0, 0, 159, 239));
    app->deleted = &appDeleted;
    app->handler = [app](GuiMessage& m, uint16_t& answer) {
        if (m.type != GuiMsg::kClose) return false;
        GuiDestroyObject(app, app);
        answer = 0;
        return true;
    };
    pm->Add(app, false);
    pm->SetCloseError(353);
    std::string title, text;
    script.Then([&] {
        GuiObject* box = pm->FirstChild();
        ASSERT_EQ(box->TypeCode(), GuiType::kMessageWindow);
        auto* mw = static_cast<GuiMessageWindow*>(box);
        title = mw->TitleBar()->Title().Text();
        text = mw->MessageBox()->Text();
        EXPECT_FALSE(appDeleted);
        PushTap(Buttons(box)[0]);
    });
    EXPECT_EQ(script.Run(*pm), GuiMsg::kEndLoop);
    EXPECT_TRUE(script.UsedUp());
    EXPECT_EQ(title, "ERROR!");
    EXPECT_EQ(text, "Memory full");
    EXPECT_EQ(pm->CloseError(), 0u);
    EXPECT_TRUE(appDeleted);
}

// ---- the meter ----

class MeterTest : public MessageBoxTest {
protected:
    GuiMeter* MakeMeter(uint16_t style, int16_t lo, int16_t hi, int16_t value,
                        GuiRect rect = GuiRect(20, 20, 121, 31)) {
        auto* meter = new GuiMeter(rect, style, lo, hi, value);
        pm->GuiObject::Add(meter, false);
        return meter;
    }
};

TEST_F(MeterTest, TheBarRunsFromAOnePixelEdgeToOnePixelPastTheClient) {
    GuiMeter* across = MakeMeter(kThin, 0, 100, 0);
    const GuiRect c = across->Client();
    EXPECT_EQ(across->Bar(), GuiRect(c.left, c.top, c.left, c.bottom));
    across->SetValue(50, false);
    EXPECT_EQ(across->Bar().right, c.left + c.Width() / 2);
    EXPECT_EQ(across->Fill()->Frame(), across->Bar());
    across->SetValue(100, false);
    EXPECT_EQ(across->Bar().right, c.right + 1);
    // The fill is clipped to the client, so the frame's column stays.
    EXPECT_EQ(across->Fill()->Visible().right, c.right);

    GuiMeter* up = MakeMeter(kThin | GuiMeterStyle::kVertical, -10, 10, 0, GuiRect(5, 40, 16, 141));
    const GuiRect u = up->Client();
    EXPECT_EQ(up->Bar(), GuiRect(u.left, int16_t(u.bottom - u.Height() / 2), u.right, u.bottom));
    // An empty range fills the meter; values outside the range stop at its ends.
    GuiMeter* empty = MakeMeter(kThin, 5, 5, 5);
    EXPECT_EQ(empty->Bar(), empty->Client());
    up->SetValue(30000, false);
    EXPECT_EQ(up->Bar().top, u.bottom - u.Height());
}

TEST_F(MeterTest, SettingTheValueDrawsOnlyWhenTheBarsEdgeMoves) {
    GuiMeter* meter = MakeMeter(kThin, 0, 1000, 0);
    GuiRepaint(pm);
    screenHost.ClearBlits();
    meter->SetValue(0, true);
    EXPECT_TRUE(screenHost.Blits().empty());
    // 1/1000 of 100 pixels does not move the edge.
    meter->SetValue(1, true);
    EXPECT_EQ(meter->Value(), 1);
    EXPECT_TRUE(screenHost.Blits().empty());
    meter->SetValue(500, false);
    EXPECT_TRUE(screenHost.Blits().empty());
    meter->SetValue(600, true);
    EXPECT_FALSE(screenHost.Blits().empty());
}

TEST_F(MeterTest, TheTextIsTheValueOrItsPercentage) {
    using namespace GuiMeterStyle;
    struct Case {
        uint16_t style;
        int16_t lo, hi, value;
        const char* text;
    };
    const Case cases[] = {
        {kShowValue | kPercent, 50, 150, 100, "50%"},
        {kShowValue | kPercent, 0, 3, 2, "66%"},
        {kShowValue | kPercent, 7, 7, 7, "100%"},
        {kShowValue, -5, 5, -3, "-3"},
        {kPercent, 0, 100, 40, ""},
    };
    for (const Case& c : cases) {
        GuiMeter meter(GuiRect(0, 0, 50, 10), c.style, c.lo, c.hi, c.value);
        char text[12];
        meter.ValueText(text);
        EXPECT_STREQ(text, c.text) << c.value;
    }
}

// ---- the progress box ----

TEST_F(MessageBoxTest, AProgressBoxMakesRoomForItsMeterAboveOrBetweenTheButtons) {
    for (const uint16_t style : {kThin, uint16_t(kThin | kCancel)}) {
        const bool buttons = style & kCancel;
        GuiMessageWindow* plain = Short("Send", "Sending", style);
        auto* progress = new GuiProgressBox("Send", "Sending", style, 0, 0, nullptr, nullptr);
        const int room = buttons ? 40 : 24;
        EXPECT_EQ(progress->Frame().Height() - plain->Frame().Height(), room);
        EXPECT_EQ(progress->Frame().top, plain->Frame().top);
        EXPECT_FALSE(progress->HasStatus(GuiStatus::kCanFocus));
        const GuiMeter* meter = progress->Meter();
        EXPECT_EQ(meter->Frame().left, progress->Client().left + 10);
        EXPECT_EQ(meter->Frame().right, progress->Client().right - 10);
        EXPECT_EQ(meter->Frame().bottom, progress->Client().bottom - (buttons ? 32 : 4));
        EXPECT_EQ(meter->Minimum(), 0);
        EXPECT_EQ(meter->Maximum(), 100);
        if (buttons) {
            EXPECT_EQ(Buttons(progress)[0]->Frame().top, Buttons(plain)[0]->Frame().top + 40);
        }
        delete plain;
        delete progress;
    }
}

// ---- what a person sees ----

TEST_F(MessageBoxTest, ShortAndLongBoxesWithIconLookAsTheGoldens) {
    const GuiBitmap icon = Icon();
    GuiMessageWindow* box = Short("Link", "Transfer done", kThin | kOk, 0, &icon);
    pm->Add(box, false);
    GuiRepaint(pm);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "message_box_short"));
    delete box;

    auto* longBox = new GuiMessageWindow("Delete", "Variable x1", "Delete this variable?\nIt cannot be restored.",
                                         kThin | GuiMessageStyle::kYes | GuiMessageStyle::kNo, 0,
                                         &icon, 0, 0);
    pm->Add(longBox, false);
    GuiRepaint(pm);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "message_box_long"));
}

TEST_F(MeterTest, BlockVerticalAndTwoColourMetersLookAsTheGolden) {
    using namespace GuiMeterStyle;
    MakeMeter(kThin | kBlocks, 0, 100, 45, GuiRect(10, 10, 111, 23));
    MakeMeter(kThin | kBlocks | kVertical, 0, 100, 70, GuiRect(130, 10, 145, 111));
    MakeMeter(kThin | kShowValue | kPercent, 0, 200, 100, GuiRect(10, 40, 111, 53));
    MakeMeter(kThin | kPressedFill | kShowValue, 0, 10, 3, GuiRect(10, 70, 111, 83));
    MakeMeter(kThin | kShowValue | kVertical, 0, 10, 5, GuiRect(130, 130, 149, 229));
    GuiRepaint(pm);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "meters"));
}

}  // namespace
}  // namespace tl
