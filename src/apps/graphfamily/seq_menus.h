// The Sequence application's name menus and tool bar pieces: the sequence names, n, the initial
// values and the sum sign, each typed into the focused natural-display box
// when chosen (commands 3159-3182), shared by the editor and the run window.
#pragma once

#include <cstdint>

#include "gui/gui_menu_table.h"

namespace tl {

class GuiIconButton;
class GuiObject;
class OsAppToolPanel;
struct GuiBitmap;

namespace SeqMenuCommand {
constexpr int kFirst = 3159;
constexpr int kTerm = 3159;          // aₙ, aₙ₊₁, aₙ₊₂, then b and c
constexpr int kExplicit = 3168;      // aₙE, bₙE, cₙE
constexpr int kN = 3171;
constexpr int kInitial = 3172;       // a₀ to c₂
constexpr int kSum = 3181;           // typed with "("
constexpr int kEditorCommand = 3182; // the box's own command
constexpr int kLast = 3182;
}  // namespace SeqMenuCommand

// The tool bar's choice of the table's derived columns (3104-3108), showing
// element 4 of "Sequence", appended to the panel.
GuiIconButton* SeqAddDerivedChoice(OsAppToolPanel* panel);
// The recursion-type choice (3136-3139) showing set-up flag 30.
GuiIconButton* SeqAddTypeChoice(OsAppToolPanel* panel);
// The pictures of the type choices (3136-3139) and of n (3171); null else.
const GuiBitmap* SeqToolPicture(std::uint16_t command);
// The drawn tool-bar pictures of the application's own commands (the web
// plot, 3189); null else.
const GuiBitmap* SeqToolIcon(std::uint16_t command);
// A tool button with its graph-family picture; none when there is no picture.
void SeqAddToolButton(OsAppToolPanel* panel, std::uint16_t command, const GuiBitmap* picture);

// The editor's menu ("n,aₙ"): the names of the terms and n.
const GuiMenuEntry* SeqEditorNameMenu();
// The run window's menu: the names, n, the initial values and the sum.
const GuiMenuEntry* SeqRunNameMenu();
// The bar entry's title, "n,a" and the subscript n.
const char* SeqNameMenuTitle();
// The text a command types (empty outside 3159-3181).
const char* SeqMenuText(int command);
// Types the command's text into the focused natural-display box, or into
// the view's remembered one when a tool button took the focus (which gets
// it back); 3182 goes to the box as a command. True when a box took it.
bool SeqTypeMenuItem(int command, GuiObject* remembered = nullptr);

}  // namespace tl
