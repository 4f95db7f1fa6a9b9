// The windows and dialogs that belong to later libraries (the Main group, the
// graph and table family, statistics, the spreadsheet, geometry, differential
// equations, finance). The OS opens them by number; each library registers
// its makers at start-up. A window without a maker cannot be built: the
// factory then shows nothing and answers none, and a dialog without a maker
// is no dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "base/gui_rect.h"

namespace tl {

struct GuiBitmap;
class GuiBottomBar;
class GuiWindow;
class OsAppView;
class OsApplication;
class StoredObject;

// What a window maker gets besides the rectangle and the application.
struct OsWindowArgs {
    std::int16_t request = 0;  // the number the factory was asked for
    std::int32_t variant = 0;  // the variant the window records
    // The constructor's own arguments (flags, a mode, a table kind); editors
    // and tables get zeros.
    std::int32_t arg0 = 0;
    std::int32_t arg1 = 0;
    std::int32_t arg2 = 0;
    // The window that was active when the request came (the finance window's
    // partner argument).
    OsAppView* active = nullptr;
    // A notebook strip's variable, in place of the window's usual one (null:
    // the usual one), and a document that the strip carried from an older
    // notebook, which the window then takes over.
    const char* folder = nullptr;
    const char* name = nullptr;
    StoredObject* embedded = nullptr;
};

using OsWindowMaker =
    std::function<OsAppView*(const GuiRect& rect, OsApplication* app, const OsWindowArgs& args)>;

// The two system numbers that the sequence table's start and end dialog
// edits, as stored 12-byte reals, with the texts the dialog shows.
struct OsTwoValues {
    const char* title = nullptr;
    const char* firstLabel = nullptr;
    const char* secondLabel = nullptr;
    std::uint8_t first[12] = {};
    std::uint8_t second[12] = {};
};

// The windows are keyed by the number of the class they build:
//   203 Main work area, 204 graph, 3000 and 3002 the two graph variants,
//   3001 conics graph, 205 table (arg0 the table kind), 3003 sequence table,
//   206 geometry (arg0 0, arg1 1), 207 3D graph, 208 graph editor, 3204 the
//   statistics graph editor, 209 3D editor, 210 sequence editor, 211 conics
//   editor, 212 statistics (0, 1, 1), 216 sequence run, 217 numeric solve,
//   218 summary table, 228 spreadsheet (arg0 1), 230 verify, 231 probability,
//   235 differential equations (arg0 1), 236 finance (with the active window),
//   239 differential-equation graph (arg0 1), 3200 statistics wizard (arg0
//   the mode 0 to 3) and 3208 statistics result (arg0 the mode 0 or 1).
//   The launchers also build 201 Notefolio (on a new document), 213 program
//   loader, 220 presentation and 232 picture editor (arg0 1).
struct OsWindowRegistry {
    std::map<std::uint16_t, OsWindowMaker> windows;
    // The graph View Window dialog on the graph window; mode 0 from the
    // settings menu, 1 from the factory.
    std::function<GuiWindow*(OsAppView* graph, int mode)> viewWindowDialog;
    std::function<GuiWindow*()> tableInputDialog;
    // Edits the values in place; the caller writes them back on OK.
    std::function<GuiWindow*(OsTwoValues& values)> twoValueDialog;
    // The Setup dialogs by the command that opens them (1908 to 1912, 1950,
    // 1952, 1953).
    std::map<std::uint16_t, std::function<GuiWindow*()>> setupDialogs;
    // Asks and resets the setup; answers the button that closed the question.
    std::function<std::uint16_t()> resetSetupData;
    // Main's bottom bar with the calculation modes, and showing the current
    // modes again on such a bar (nothing for another bar). Without a maker
    // Main keeps the plain bar.
    std::function<GuiBottomBar*()> calcSetupBar;
    std::function<void(GuiBottomBar* bar)> refreshSetupBar;
    std::function<GuiWindow*()> variableManager;

    // The application objects that belong to their applications (15
    // Presentation, 16 Communication, 17 System), over the frame rectangle.
    // Communication and System build their own views.
    std::map<int, std::function<OsApplication*(const GuiRect& frame)>> applications;
    // The System application's initialize and version dialogs.
    std::function<GuiWindow*()> initializeDialog;
    std::function<GuiWindow*()> versionDialog;
    // The System application's language dialog: the icon menu runs it, and
    // then the keyboard layout choice, when the "next" signal (id 2000)
    // reaches it.
    std::function<GuiWindow*()> languageDialog;
    // The Program application: whether the loader runs a program, and its
    // output window (502) and text editor (503) commands.
    std::function<bool()> programRunning;
    std::map<std::uint16_t, std::function<void()>> programCommands;
    // The Variable Manager's picture view: a one-bit picture under a title.
    std::function<GuiWindow*(const GuiBitmap& picture, const char* title)> pictureView;
    // Whether a notebook strip's graph window has something to draw when it
    // opens, by its draw code (3097 graph and 3091 statistics from the graph
    // library, 3098 conics and 3101 3D from the graph family); each tests and
    // clears its window's change bit. A code without an entry draws nothing.
    std::map<std::uint16_t, std::function<bool()>> graphDrawNeeded;
    // Loads the statistics graph columns and hands them to the graph window:
    // the request to post with them (3093 when the statistics graphs go with
    // the editor's functions, else 3091), or 0 when they did not load.
    std::function<std::uint16_t()> prepareStatGraphs;
};

OsWindowRegistry& OsWindows();
void OsRegisterWindowMaker(std::uint16_t key, OsWindowMaker maker);

}  // namespace tl
