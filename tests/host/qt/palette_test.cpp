// The soft palettes: their cell tables, what a click on a key or text cell
// sends to the handheld, the shifted palettes, and the places and open flags
// they keep in the settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QToolBar>

#include "base/host_bridge.h"
#include "base/os_clip_data.h"
#include "frames_fixture.h"
#include "gui/gui_presentation_manager.h"
#include "documents/host_state.h"
#include "host/qt/calculator_window.h"
#include "host/qt/palette_picture.h"
#include "host/qt/palette_window.h"

namespace tl {
namespace {

std::string Ch(std::uint16_t code) {
    return std::string{char(code >> 8), char(code & 0xFF)};
}

enum Palette { kTwoD, kTwoDAdv, kMath, kSymbols, kLang, kTrig, kVars };

TEST(PaletteTables, EveryPaletteHasItsCellsAndInactiveCells) {
    struct Case {
        int palette;
        int cells, inactive;
    } cases[] = {
        {kTwoD, 3 + 8 + 9, 0},   {kTwoDAdv, 9, 0},
        {kMath, 144, 2},         {kSymbols, 96 + 8, 0},
        {kLang, 168, 4 + 2 + 2}, {kTrig, 2 + 6 + 12 + 6 + 12 + 12 + 12 + 1, 0},
        {kVars, 26, 0},
    };
    for (const Case& c : cases) {
        int cells = 0, inactive = 0;
        for (const PaletteGroupLayout& g : HostPaletteDef(c.palette).groups)
            for (int i = 0; i < g.Count(); ++i) {
                ++cells;
                inactive += !g.IsActive(i);
                // Every cell lies inside the picture.
                EXPECT_TRUE(
                    QRect(0, 0, HostPaletteDef(c.palette).width, HostPaletteDef(c.palette).height)
                        .contains(g.CellRect(i)))
                    << HostPaletteDef(c.palette).title << " cell " << i;
            }
        EXPECT_EQ(cells, c.cells) << HostPaletteDef(c.palette).title;
        EXPECT_EQ(inactive, c.inactive) << HostPaletteDef(c.palette).title;
    }
    // Spot checks against the tables: the last Symbols run, the language
    // rows, the variables.
    EXPECT_EQ(HostPaletteDef(kSymbols).groups[0].texts.back(), Ch(0xEE96));
    EXPECT_EQ(HostPaletteDef(kLang).groups[0].texts[24], Ch(0xED01));
    EXPECT_EQ(HostPaletteDef(kLang).groups[0].texts[60], Ch(0xED21));
    EXPECT_EQ(HostPaletteDef(kLang).groups[0].texts[167 - 2], Ch(0xEDA0));
    EXPECT_EQ(HostPaletteDef(kVars).groups[1].texts[3], Ch(0xEDB8));
    EXPECT_EQ(HostPaletteDef(kTrig).groups[2].texts[10], "(n");
}

TEST(PaletteTables, ShiftingChangesOnlyTwoByteCharactersOfTheLowerCase) {
    EXPECT_EQ(HostShiftText(Ch(0xEDB8)), Ch(0xECB8));
    EXPECT_EQ(HostShiftText("x"), "x");
    EXPECT_EQ(HostShiftText(Ch(0xEE12)), Ch(0xEE12));
}

// The focused object of the text-cell tests: records the text the clipboard
// holds when a paste reaches it.
class PasteTarget : public GuiObject {
public:
    PasteTarget() : GuiObject(GuiRect(0, 0, 159, 239), 0, 0) {}
    uint16_t Message(GuiMessage& m) override {
        if (m.type == GuiMsg::kPaste) {
            MbString text;
            GuiGetPresentationManager()->GetClipboardText(text);
            pasted.emplace_back(text.Text(), text.ByteLength());
            return 0;
        }
        return GuiObject::Message(m);
    }
    std::vector<std::string> pasted;
};

class PaletteTest : public test::FramesFixture {
protected:
    PaletteTest() {
        HostGlobals().workAreas = {{0, 0, 1600, 1200}};
        HostBridgeGlobals().handheldActive = 1;
        frame = std::make_unique<CQCalculatorWindow>();
        HostSetMainFrame(frame.get());
        frame->show();
    }
    ~PaletteTest() override {
        if (pm) {
            pm->Remove(&target, false);
            pm.reset();
        }
        frame.reset();
    }

    // A presentation manager whose focus object records pastes; the
    // handheld clipboard holds "old".
    void WithFocus() {
        pm = std::make_unique<GuiPresentationManager>(GuiRect(0, 0, 159, 239));
        pm->Add(&target, false);
        pm->SetKeyOwner(&target);
        pm->SetClipboardText("old");
    }
    std::string Clipboard() {
        MbString text;
        pm->GetClipboardText(text);
        return std::string(text.Text(), text.ByteLength());
    }

    CPaletteWindow* Open(int palette) { return HostGetPalette(palette, frame.get()); }

    static void Press(CPaletteWindow* w, QEvent::Type type, QPoint at) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
    // A click in the middle of a cell of a group.
    static void ClickCell(CPaletteWindow* w, int group, int cell) {
        const QPoint at = w->Def().groups[std::size_t(group)].CellRect(cell).center();
        Press(w, QEvent::MouseButtonPress, at);
        Press(w, QEvent::MouseButtonRelease, at);
    }
    static void ClickAt(CPaletteWindow* w, const QRect& r) {
        Press(w, QEvent::MouseButtonPress, r.center());
        Press(w, QEvent::MouseButtonRelease, r.center());
    }
    std::vector<std::pair<std::uint16_t, std::uint32_t>> Posted() {
        std::vector<std::pair<std::uint16_t, std::uint32_t>> out;
        for (const GuiMessage& m : Drain()) out.push_back({m.type, m.data});
        return out;
    }

    std::unique_ptr<CQCalculatorWindow> frame;
    std::unique_ptr<GuiPresentationManager> pm;
    PasteTarget target;
};

TEST_F(PaletteTest, KeyCellsPostSignalsAndKeys) {
    CPaletteWindow* twoD = Open(kTwoD);
    ClickCell(twoD, 0, 0);  // the fraction
    ClickCell(twoD, 2, 8);  // the definite integral
    CPaletteWindow* trig = Open(kTrig);
    ClickCell(trig, 7, 0);  // the backspace arrow
    EXPECT_EQ(Posted(), (std::vector<std::pair<std::uint16_t, std::uint32_t>>{
                            {61944, 0}, {3865 * 16 + 136, 0}, {GuiMsg::kKey, 8}}));
    // A handheld that computes, or one restarting without a queue, gets
    // nothing.
    HostBridgeGlobals().handheldActive = 0;
    ClickCell(twoD, 0, 0);
    HostBridgeGlobals().handheldActive = 1;
    GuiSetMessageQueue(nullptr);
    ClickCell(twoD, 0, 0);
    GuiSetMessageQueue(queue.get());
    EXPECT_TRUE(Posted().empty());
}

TEST_F(PaletteTest, TextCellsPasteIntoTheFocusAndLeaveTheClipboard) {
    CPaletteWindow* trig = Open(kTrig);
    // No presentation manager (a restart): nothing happens.
    ClickCell(trig, 1, 0);
    WithFocus();
    ClickCell(trig, 1, 0);
    EXPECT_EQ(target.pasted, std::vector<std::string>{"sin("});
    EXPECT_EQ(Clipboard(), "old");
    // hyp on: the alternate cells; the right cell of the second row.
    ClickAt(trig, trig->Def().toggle->CellRect(0));
    EXPECT_TRUE(trig->Shifted());
    ClickCell(trig, 1, 0);
    ClickCell(trig, 1, 3);
    EXPECT_EQ(target.pasted,
              (std::vector<std::string>{"sin(", "sinh(", "cosh" + Ch(0xEDFC) + "("}));
    // Nothing while the handheld computes.
    HostBridgeGlobals().handheldActive = 0;
    ClickCell(trig, 1, 0);
    EXPECT_EQ(target.pasted.size(), 3u);
    EXPECT_EQ(Clipboard(), "old");
}

TEST_F(PaletteTest, CapsGivesTheUpperCaseOfTwoByteLettersOnly) {
    WithFocus();
    CPaletteWindow* vars = Open(kVars);
    ClickAt(vars, vars->Def().toggle->CellRect(0));
    ClickCell(vars, 1, 3);  // x
    CPaletteWindow* lang = Open(kLang);
    ASSERT_NE(lang->CapsBar(), nullptr);
    lang->CapsBar()->actions().front()->trigger();
    EXPECT_TRUE(lang->Shifted());
    ClickCell(lang, 0, 24);
    CPaletteWindow* trig = Open(kTrig);
    ClickAt(trig, trig->Def().toggle->CellRect(0));
    ClickCell(trig, 2, 1);  // "<": one byte, and General Math never shifts
    EXPECT_EQ(target.pasted, (std::vector<std::string>{Ch(0xECB8), Ch(0xEC01), "<"}));
}

TEST_F(PaletteTest, InactiveCellsNeitherHighlightNorActAndTheReleaseCellActs) {
    WithFocus();
    CPaletteWindow* math = Open(kMath);
    const PaletteGroupLayout& m1 = math->Def().groups[0];
    Press(math, QEvent::MouseButtonPress, m1.CellRect(143).center());
    EXPECT_TRUE(math->Highlight().isEmpty());
    Press(math, QEvent::MouseButtonRelease, m1.CellRect(143).center());
    ClickCell(math, 0, 142);
    EXPECT_TRUE(target.pasted.empty());
    // Pressed on "+", moved and released over "-".
    Press(math, QEvent::MouseButtonPress, m1.CellRect(0).center());
    EXPECT_EQ(math->Highlight(), m1.CellRect(0));
    Press(math, QEvent::MouseMove, m1.CellRect(1).center());
    EXPECT_EQ(math->Highlight(), m1.CellRect(1));
    Press(math, QEvent::MouseButtonRelease, m1.CellRect(1).center());
    EXPECT_TRUE(math->Highlight().isEmpty());
    EXPECT_EQ(target.pasted, std::vector<std::string>{"-"});
}

TEST_F(PaletteTest, PlacesAndOpenFlagsComeBackAtTheNextStart) {
    // Opened from the frame's menu command, once.
    ASSERT_TRUE(frame->OnCommand(32886));
    CPaletteWindow* symbols = HostFindPalette(kSymbols);
    ASSERT_NE(symbols, nullptr);
    EXPECT_EQ(symbols->geometry().topLeft(), QPoint(30, 30));
    EXPECT_EQ(Setting("Palettes", "SymbolPaletteOpen"), 2);
    frame->OnCommand(32886);
    EXPECT_EQ(HostFindPalette(kSymbols), symbols);
    symbols->setGeometry(QRect(QPoint(400, 300), symbols->size()));
    EXPECT_EQ(Setting("Palettes", "SymbolPaletteX"), 400);
    // Closed by hand: not reopened.
    Open(kMath)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(HostFindPalette(kMath), nullptr);
    EXPECT_EQ(Setting("Palettes", "MathPaletteOpen"), 0);
    // A place off every screen is pulled back on.
    Store("Palettes", "VarPaletteX", 5000);
    Store("Palettes", "VarPaletteY", 4000);
    Store("Palettes", "VarPaletteOpen", 2);

    // The program ends with the frame; the next start reopens.
    frame.reset();
    EXPECT_EQ(HostFindPalette(kSymbols), nullptr);
    frame = std::make_unique<CQCalculatorWindow>();
    HostReopenPalettes(frame.get());
    ASSERT_NE(HostFindPalette(kSymbols), nullptr);
    EXPECT_EQ(HostFindPalette(kSymbols)->geometry().topLeft(), QPoint(400, 300));
    EXPECT_EQ(HostFindPalette(kMath), nullptr);
    CPaletteWindow* vars = HostFindPalette(kVars);
    ASSERT_NE(vars, nullptr);
    EXPECT_TRUE(QRect(0, 0, 1600, 1200).contains(vars->frameGeometry()));
}

}  // namespace
}  // namespace tl
