// The program output window (window type 215): the lines that Print
// appends, 10 pixels apart, and the texts that Locate places at a pixel
// position, in a 300 x 300 print area with scroll bars. Its content is kept
// in "PrgWinWk" when it is destroyed and read back by the next one.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/program/prg_win_wk.h"
#include "os/os_app_view.h"

namespace tl {

class GuiPrompt;

inline constexpr int kPrgPrintStep = 10;
inline constexpr int kPrgPrintArea = 300;
inline constexpr int kPrgLocateLimit = 290;
inline constexpr int kPrgEmptyPrintPosition = -9;

// The output window's tool button and its clear command, as they arrive.
inline constexpr std::uint16_t kPrgOutputVarManagerMessage = 30600;
inline constexpr std::uint16_t kPrgOutputClearMessage = 41736;

class PrgOutputWindow : public OsAppView {
public:
    static constexpr std::uint8_t kWindowType = 215;
    static constexpr std::uint8_t kPrintLineType = 17;
    static constexpr std::uint8_t kLocatedTextType = 81;

    PrgOutputWindow(const GuiRect& rect, OsApplication* app);
    // Keeps the content in "PrgWinWk".
    ~PrgOutputWindow() override;

    std::uint16_t Message(GuiMessage& message) override;
    // The tool bar's buttons.
    void BarsBuilt() override;

    // Each changes the content; the caller redraws (PrgShowOutputWindow does).
    void Clear();
    void Print(const char* text);
    // 0, or 8 for a position beyond 290.
    int Locate(int x, int y, const char* text);

    // The content in the window's order (the blank top line left out).
    PrgOutputContent Content() const;
    int PrintPosition() const { return printPosition_; }

private:
    struct Item {
        PrgOutputItem item;
        GuiPrompt* prompt;
    };
    // Adds the item's text object at its offset from the content's origin.
    void AddItem(const PrgOutputItem& item);
    void RemoveItem(std::size_t index);
    int OriginX() const;
    int OriginY() const;

    GuiPrompt* top_ = nullptr;  // the blank line the content starts with
    std::vector<Item> items_;
    int printPosition_ = kPrgEmptyPrintPosition;
};

// Makes the output window the current window of the running application
// and then, by mode: 1 shows it, 2 clears it, 3 prints the text as a line,
// 4 places the text at (x, y). 0, or 8 for a position beyond 290; 0 and
// nothing done without a running application.
enum PrgOutputMode : int { kPrgOutputShow = 1, kPrgOutputClear, kPrgOutputPrint, kPrgOutputLocate };
int PrgShowOutputWindow(int mode, const char* text, int x, int y);
int PrgOpenOutputWindow();
int PrgOutputClear();
int PrgOutputPrint(const char* text);
int PrgOutputLocate(int x, int y, const char* text);

// The running application's output window, or null.
PrgOutputWindow* PrgFindOutputWindow();

}  // namespace tl
