#include "apps/graphfamily/seq_menus.h"

#include <map>
#include <string>
#include <vector>

#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/grf_menus.h"
#include "apps/graph/shared/grf_picture_set.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/graphfamily/seq_definitions.h"
#include "base/gui_bitmap.h"
#include "base/mb_string.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_editor.h"
#include "os/os_tool_panel.h"
#include "os/os_window_factory.h"

namespace tl {

namespace {

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
constexpr int kIconWidth = 21;
constexpr int kIconHeight = 15;
constexpr std::uint16_t kButtonStyle = 0x8000;

// In command order from the first term command.
constexpr const char* kTexts[] = {
    "a\xEC\xFE", "a\xEC\xFE\xEC\xFA\xEC\xF1", "a\xEC\xFE\xEC\xFA\xEC\xF2",
    "b\xEC\xFE", "b\xEC\xFE\xEC\xFA\xEC\xF1", "b\xEC\xFE\xEC\xFA\xEC\xF2",
    "c\xEC\xFE", "c\xEC\xFE\xEC\xFA\xEC\xF1", "c\xEC\xFE\xEC\xFA\xEC\xF2",
    "a\xEC\xFE" "E", "b\xEC\xFE" "E", "c\xEC\xFE" "E",
    "n",
    "a\xEC\xF0", "a\xEC\xF1", "a\xEC\xF2",
    "b\xEC\xF0", "b\xEC\xF1", "b\xEC\xF2",
    "c\xEC\xF0", "c\xEC\xF1", "c\xEC\xF2",
    "\xEE\x51",
};

constexpr GuiMenuEntry Item(int command) {
    return {kTexts[command - SeqMenuCommand::kFirst], -1, std::uint16_t(command), kOn, nullptr};
}

constexpr int kPictureWidth = 19;
constexpr int kPictureHeight = 13;

// Letters of three by five pixels for the pictures.
struct Glyph {
    char c;
    const char* rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'a', {".#.", "..#", ".##", "#.#", ".##"}},
    {'n', {"...", "##.", "#.#", "#.#", "#.#"}},
    {'0', {"###", "#.#", "#.#", "#.#", "###"}},
    {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}},
};

// A picture's text: letters on the line, digits as subscripts.
struct PictureText {
    std::uint16_t command;
    const char* text;
};
constexpr PictureText kPictureTexts[] = {
    {3136, "a0"}, {3137, "a1"}, {3138, "a0a1"}, {3139, "a1a2"}, {3171, "n"},
};

// Whether a picture's text puts ink at x, y.
bool TextInk(const char* text, int x, int y) {
    int left = 2;
    for (const char* c = text; *c; ++c, left += 4) {
        const int top = *c >= '0' && *c <= '9' ? 6 : 3;
        if (x < left || x >= left + 3 || y < top || y >= top + 5) continue;
        for (const Glyph& g : kGlyphs)
            if (g.c == *c && g.rows[y - top][x - left] == '#') return true;
    }
    return false;
}

const GuiMenuEntry kEditorMenu[] = {
    Item(SeqMenuCommand::kN),
    Item(SeqMenuCommand::kTerm),
    Item(SeqMenuCommand::kTerm + 1),
    Item(SeqMenuCommand::kTerm + 2),
    Item(SeqMenuCommand::kTerm + 3),
    Item(SeqMenuCommand::kTerm + 4),
    Item(SeqMenuCommand::kTerm + 5),
    Item(SeqMenuCommand::kTerm + 6),
    Item(SeqMenuCommand::kTerm + 7),
    Item(SeqMenuCommand::kTerm + 8),
    Item(SeqMenuCommand::kExplicit),
    Item(SeqMenuCommand::kExplicit + 1),
    Item(SeqMenuCommand::kExplicit + 2),
    GrfMenu::kEnd,
};

const GuiMenuEntry kRunMenu[] = {
    Item(SeqMenuCommand::kN),
    Item(SeqMenuCommand::kTerm),
    Item(SeqMenuCommand::kTerm + 1),
    Item(SeqMenuCommand::kTerm + 2),
    Item(SeqMenuCommand::kTerm + 3),
    Item(SeqMenuCommand::kTerm + 4),
    Item(SeqMenuCommand::kTerm + 5),
    Item(SeqMenuCommand::kTerm + 6),
    Item(SeqMenuCommand::kTerm + 7),
    Item(SeqMenuCommand::kTerm + 8),
    Item(SeqMenuCommand::kExplicit),
    Item(SeqMenuCommand::kExplicit + 1),
    Item(SeqMenuCommand::kExplicit + 2),
    Item(SeqMenuCommand::kInitial),
    Item(SeqMenuCommand::kInitial + 1),
    Item(SeqMenuCommand::kInitial + 2),
    Item(SeqMenuCommand::kInitial + 3),
    Item(SeqMenuCommand::kInitial + 4),
    Item(SeqMenuCommand::kInitial + 5),
    Item(SeqMenuCommand::kInitial + 6),
    Item(SeqMenuCommand::kInitial + 7),
    Item(SeqMenuCommand::kInitial + 8),
    Item(SeqMenuCommand::kSum),
    GrfMenu::kEnd,
};

}  // namespace

GuiIconButton* SeqAddDerivedChoice(OsAppToolPanel* panel) {
    // The derived columns' requests, first to last.
    constexpr std::uint16_t kDerived0 = OsWindowRequestNumber::kSequenceDerivedFirst;
    constexpr std::uint16_t kDerivedLast = OsWindowRequestNumber::kSequenceDerivedLast;
    static_assert(kDerivedLast == kDerived0 + 4);
    static const GuiIconChoice kDerived[] = {
        {GrfGraphChoiceIcon(kDerived0), kDerived0},         {GrfGraphChoiceIcon(kDerived0 + 1), kDerived0 + 1},
        {GrfGraphChoiceIcon(kDerived0 + 2), kDerived0 + 2}, {GrfGraphChoiceIcon(kDerived0 + 3), kDerived0 + 3},
        {GrfGraphChoiceIcon(kDerivedLast), kDerivedLast},   {nullptr, 0}};
    if (!panel) return nullptr;
    GuiIconButton* choice = GuiIconButton::GuiIconButtonSized(0, 0, kDerived, 5, true, kButtonStyle,
                                                             kIconWidth, kIconHeight - 1);
    panel->AppendAtRight(choice, false);
    choice->ClampIndex(GrfGetSequenceSetting4());
    return choice;
}

GuiIconButton* SeqAddTypeChoice(OsAppToolPanel* panel) {
    static const GuiIconChoice kTypes[] = {{SeqToolPicture(SeqType::kNext), SeqType::kNext},
                                           {SeqToolPicture(SeqType::kNextFromOne), SeqType::kNextFromOne},
                                           {SeqToolPicture(SeqType::kTwoStep), SeqType::kTwoStep},
                                           {SeqToolPicture(SeqType::kTwoStepFromOne), SeqType::kTwoStepFromOne},
                                           {nullptr, 0}};
    if (!panel) return nullptr;
    GuiIconButton* choice = GuiIconButton::GuiIconButtonSized(0, 0, kTypes, 4, true, kButtonStyle,
                                                             kIconWidth, kIconHeight - 1);
    panel->AppendAtRight(choice, false);
    choice->ClampIndex(OsGetSetupFlag(kFlagRecursionType));
    return choice;
}

const GuiBitmap* SeqToolPicture(std::uint16_t command) {
    static const GrfPictureSet made = [] {
        GrfPictureSet out(kPictureWidth, kPictureHeight);
        for (const PictureText& p : kPictureTexts)
            out.Add(p.command, [&p](int x, int y) { return TextInk(p.text, x, y); });
        return out;
    }();
    return made.Find(command);
}

void SeqAddToolButton(OsAppToolPanel* panel, std::uint16_t command, const GuiBitmap* picture) {
    if (!panel || !picture) return;
    panel->AppendAtRight(new GuiBitmapButton(GuiRect(0, 0, kIconWidth - 1, kIconHeight - 1), picture,
                                             command, kButtonStyle, GuiType::kToolBarButton, true),
                         false);
}

const GuiMenuEntry* SeqEditorNameMenu() {
    return kEditorMenu;
}

const GuiMenuEntry* SeqRunNameMenu() {
    return kRunMenu;
}

const char* SeqNameMenuTitle() {
    return "n,a\xEC\xFE";
}

const char* SeqMenuText(int command) {
    if (command < SeqMenuCommand::kFirst || command > SeqMenuCommand::kSum) return "";
    return kTexts[command - SeqMenuCommand::kFirst];
}

bool SeqTypeMenuItem(int command, GuiObject* remembered) {
    if (command < SeqMenuCommand::kFirst || command > SeqMenuCommand::kLast) return false;
    GuiPresentationManager* pm = GuiGetPresentationManager();
    auto* editor = pm ? dynamic_cast<MthEditor*>(pm->KeyOwner()) : nullptr;
    if (!editor) {
        editor = dynamic_cast<MthEditor*>(remembered);
        if (!editor) return false;
        GuiSetFocus(editor);
    }
    if (command == SeqMenuCommand::kEditorCommand) {
        editor->Editing().InsertTemplateCommand(std::uint16_t(command));
        return true;
    }
    std::string text = SeqMenuText(command);
    if (command == SeqMenuCommand::kSum) text += "(";
    editor->Editing().TypeText(MbString(text.c_str()));
    return true;
}

}  // namespace tl
