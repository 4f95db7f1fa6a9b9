#include "apps/notefolio/presentation/pres_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "apps/notefolio/presentation/pres_state.h"
#include "apps/notefolio/presentation/pres_storage.h"
#include "apps/notefolio/presentation/pres_window.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_pen.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/dialogs/kit/gui_row_picture.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_input_dialog.h"
#include "os/os_messages.h"
#include "os/os_screen_halves.h"
#include "os/os_status.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

constexpr int kBarRows = 11;
constexpr int kIntervalFlag = 44;
constexpr int kRepeatFlag = 43;
constexpr std::uint16_t kCloseMessage = 16136;
constexpr std::uint16_t kCloseOther = 16168;
constexpr std::uint16_t kCloseData = 1000;
constexpr int kTextFont = 18;
constexpr int kMaxText = 39;

const char* Text(int id, const char* fallback) {
    const char* text = OsGetMessage(id);
    return text && text[0] ? text : fallback;
}

GuiRect PlayerRect() {
    return GuiRect(-1, -1, std::int16_t(OsLcdWidth()), std::int16_t(OsLcdHeight() - kBarRows));
}

int PageHeight() {
    return OsLcdHeight() - kBarRows;
}

// A 9 x 9 icon from rows of '#' and '.'.
struct Icon {
    std::uint16_t command;
    const char* rows[9];
};
constexpr Icon kIcons[] = {
    {PresPlayerCommand::kPrevious,
     {".....#...", "....##...", "...###...", "..####...", ".#####...", "..####...", "...###...",
      "....##...", ".....#..."}},
    {PresPlayerCommand::kNext,
     {"...#.....", "...##....", "...###...", "...####..", "...#####.", "...####..", "...###...",
      "...##....", "...#....."}},
    {PresPlayerCommand::kMoveEarlier,
     {"#..#.....", "#.##.....", "####.....", "#.##.....", "#..#.....", ".........", ".........",
      ".........", "........."}},
    {PresPlayerCommand::kMoveLater,
     {".....#..#", ".....##.#", ".....####", ".....##.#", ".....#..#", ".........", ".........",
      ".........", "........."}},
    {PresPlayerCommand::kDeletePage,
     {"#.......#", ".#.....#.", "..#...#..", "...#.#...", "....#....", "...#.#...", "..#...#..",
      ".#.....#.", "#.......#"}},
    {PresPlayerCommand::kCopy,
     {"#####....", "#...#....", "#.#####..", "#.#...#..", "###...#..", "..#...#..", "..#####..",
      ".........", "........."}},
    {PresPlayerCommand::kInsertCopy,
     {"....#....", "....#....", "....#....", "#########", "....#....", "....#....", "....#....",
      ".........", "........."}},
    {PresPlayerCommand::kClearLower,
     {"#########", "#.......#", "#.......#", "#.......#", "#########", "#########", "#########",
      "#########", "#########"}},
    {PresPlayerCommand::kText,
     {"#########", "#...#...#", "....#....", "....#....", "....#....", "....#....", "....#....",
      "....#....", "...###..."}},
    {PresPlayerCommand::kLine,
     {"#........", ".#.......", "..#......", "...#.....", "....#....", ".....#...", "......#..",
      ".......#.", "........#"}},
    {PresPlayerCommand::kArrow,
     {"#........", ".#.......", "..#......", "...#.....", "....#....", ".....#..#", "......#.#",
      ".......##", ".....####"}},
    {PresPlayerCommand::kEraser,
     {"....####.", "...#...#.", "..#...#..", ".#...#...", "#####....", "#...#....", "#..#.....",
      "####.....", "........."}},
    {PresPlayerCommand::kStore,
     {"#########", "#.#...#.#", "#.#...#.#", "#.#####.#", "#.......#", "#.#####.#", "#.#...#.#",
      "#.#...#.#", "#########"}},
    {PresPlayerCommand::kClose,
     {"#.......#", ".#.....#.", "..#...#..", "...#.#...", "....#....", "...#.#...", "..#...#..",
      ".#.....#.", "#.......#"}},
};

const GuiBitmap* IconOf(std::uint16_t command) {
    constexpr int kCount = int(sizeof kIcons / sizeof kIcons[0]);
    struct Made {
        std::uint8_t data[2 * 9] = {};
        GuiBitmap bitmap;
    };
    static Made made[kCount];
    static bool built = false;
    if (!built) {
        for (int i = 0; i < kCount; ++i) {
            GuiInkRows(kIcons[i].rows, 9, 9, made[i].data);
            made[i].bitmap = GuiPictureOver(made[i].data, 9, 9);
        }
        built = true;
    }
    for (int i = 0; i < kCount; ++i)
        if (kIcons[i].command == command) return &made[i].bitmap;
    return nullptr;
}

GuiBottomBar* PlayerBar() {
    OsApplication* app = OsCurrentApplication();
    OsAppView* main = app ? app->MainWindow() : nullptr;
    return main ? main->BottomBar() : nullptr;
}

bool SetEntry(const char* folder, int index, const char* name) {
    char padded[8] = {};
    std::strncpy(padded, name, 8);
    return OsSetListElement(folder, "FilKanri", 8, index, kMcsKindString,
                            reinterpret_cast<const std::uint8_t*>(padded)) == 0;
}

std::string Entry(const char* folder, int index) {
    char name[9] = {};
    if (!OsReadFileEntry(folder, index, name)) return {};
    return std::string(name, strnlen(name, 8));
}

}  // namespace

// The player's icons: Previous and Next while playing by hand, the page
// operations and drawing tools (in this order, two to a row) with the tools.
const PresPlayerCommandRow PresPlayer::kCommands[] = {
    {PresPlayerCommand::kPrevious, "Previous", -1, 0, PresPlayerCommand::kPrevious, &PresPlayer::Previous},
    {PresPlayerCommand::kNext, "Next", -1, 0, PresPlayerCommand::kNext, &PresPlayer::Next},
    {PresPlayerCommand::kMoveEarlier, "Move Earlier", -1, kToolsOnly, PresPlayerCommand::kMoveEarlier,
     &PresPlayer::MoveEarlier},
    {PresPlayerCommand::kMoveLater, "Move Later", -1, kToolsOnly, PresPlayerCommand::kMoveLater,
     &PresPlayer::MoveLater},
    {PresPlayerCommand::kDeletePage, "Delete Page", -1, kToolsOnly, PresPlayerCommand::kDeletePage,
     &PresPlayer::DeletePage},
    {PresPlayerCommand::kCopy, "Copy", -1, kToolsOnly, PresPlayerCommand::kCopy, &PresPlayer::CopyPage},
    {PresPlayerCommand::kInsertCopy, "Insert Copy", -1, kToolsOnly, PresPlayerCommand::kInsertCopy,
     &PresPlayer::InsertCopy},
    {PresPlayerCommand::kClearLower, "Clear Lower Half", -1, kToolsOnly, PresPlayerCommand::kClearLower,
     &PresPlayer::ClearLower},
    {PresPlayerCommand::kText, "Text", -1, kToolsOnly, PresPlayerCommand::kText, &PresPlayer::TextTool},
    {PresPlayerCommand::kLine, "Line", -1, kToolsOnly, PresPlayerCommand::kLine, &PresPlayer::LineTool},
    {PresPlayerCommand::kArrow, "Arrow", -1, kToolsOnly, PresPlayerCommand::kArrow, &PresPlayer::ArrowTool},
    {PresPlayerCommand::kEraser, "Eraser", -1, kToolsOnly, PresPlayerCommand::kEraser, &PresPlayer::EraserTool},
    {PresPlayerCommand::kStore, "Store", -1, kToolsOnly, PresPlayerCommand::kStore, &PresPlayer::ConfirmEdits},
    {PresPlayerCommand::kClose, "Close", -1, kToolsOnly, PresPlayerCommand::kClose, &PresPlayer::Close},
};

PresPlayer::PresPlayer(int mode)
    : OsDialog(PlayerRect(), nullptr, nullptr, 0, OsKeyboardMode::kLeave), mode_(mode) {
    picture_.Allocate(OsLcdWidth(), PageHeight());
    // Previous and Next at the right edge, the tools two to a row at the left.
    int tool = 0;
    for (const PresPlayerCommandRow& row : kCommands) {
        const bool tools = (row.flags & kToolsOnly) != 0;
        if (mode_ == kPresAutoPlay || (tools && mode_ != kPresTools)) continue;
        const int k = tools ? tool++ : 0;
        const int x = tools ? 2 + (k % 2) * 13 : 130;
        const int y = tools ? 2 + (k / 2) * 13 : (row.command == PresPlayerCommand::kPrevious ? 80 : 95);
        Add(new GuiBitmapButton(x, y, IconOf(row.tool), row.command, GuiButtonStyle::kEnabled, true), false);
    }
    if (mode_ == kPresAutoPlay) {
        const int period = 4 * OsGetSetupFlag(kIntervalFlag);
        if (GuiMessageQueue* q = GuiGetMessageQueue())
            q->SetTimer(this, kPresPlayerTimer, period > 0 ? period : 4, period > 0 ? period : 4);
        OsCaptureFlag(1);
    }
    std::uint8_t slot = kOsNoPresentationFile;
    OsReadPreFilNo(&slot);
    OsReadPreFile(slot, folder_);
    std::uint16_t pages = 0;
    if (!OsIsFileFolder(folder_) || !OsGetFileCount(folder_, &pages) || pages + 1 < 2) {
        PresErrorBox(PresBox::kInsufficientMemory);
        Close();
    }
    count_ = pages + 1;
}

PresPlayer::~PresPlayer() {
    if (mode_ == kPresAutoPlay) OsCaptureFlag(0);
    if (GuiMessageQueue* q = GuiGetMessageQueue()) q->KillTimer(this, kPresPlayerTimer);
}

std::string PresPlayer::PageName() const {
    const int at = index_ >= count_ - 1 ? count_ - 2 : index_;
    return Entry(folder_, at);
}

void PresPlayer::ReadCount() {
    std::uint16_t pages = 0;
    if (OsGetFileCount(folder_, &pages)) count_ = pages + 1;
}

void PresPlayer::Close() {
    if (closing_) return;
    closing_ = true;
    if (GuiMessageQueue* q = GuiGetMessageQueue()) {
        GuiMessage m = {};
        m.type = kCloseMessage;
        m.data = kCloseData;
        m.target = this;
        q->Push(m);
    }
}

void PresPlayer::Refresh() {
    GuiPostRedraw(this);
}

void PresPlayer::ShowStatus() {
    PresShowStatus(PlayerBar(), index_, count_, true);
}

void PresPlayer::DrawSelf(GuiScreen& screen) {
    OsDialog::DrawSelf(screen);
    const GuiRect clip(0, 0, std::int16_t(OsLcdWidth() - 1), std::int16_t(PageHeight() - 1));
    if (edited_) {
        if (picture_.Bitmap()) screen.BitmapRaw(0, 0, *picture_.Bitmap(), clip, kGuiModeCopy);
    } else {
        if (index_ > count_ - 1) index_ = 0;
        GuiPicture page;
        const std::string name = PageName();
        if (!name.empty() && GuiPictureFromVariable(page, name.c_str(), folder_) && page.Bitmap())
            screen.BitmapRaw(0, 0, *page.Bitmap(), clip, kGuiModeCopy);
        else
            screen.HorizontalLineRaw(0, OsLcdWidth() - 1, 0, 0, PageHeight(), kGuiModeCopy);
    }
    if (pointerActive_) DrawPointer();
    ShowStatus();
}

int PresPlayer::CheckPage() const {
    const std::string name = PageName();
    std::uint8_t type = 0;
    McsAddr record = 0;
    if (name.empty() || McsFindVar(folder_, name.c_str(), &type, &record, nullptr, nullptr) != 0)
        return PresBox::kNotSelected;
    return type == kPresPictureType ? 0 : PresBox::kPageSize;
}

void PresPlayer::AfterStep(int previous) {
    if (const int code = CheckPage()) {
        PresErrorBox(code);
        index_ = previous;
        Refresh();
        Close();
        return;
    }
    Refresh();
}

void PresPlayer::AutoStep() {
    ++index_;
    if (index_ > count_ - 2) {
        if (OsGetSetupFlag(kRepeatFlag) == 0) {
            --index_;
            Refresh();
            if (GuiMessageQueue* q = GuiGetMessageQueue()) q->KillTimer(this, kPresPlayerTimer);
            Close();
            return;
        }
        index_ = 0;
    }
    if (const int code = CheckPage()) {
        if (GuiMessageQueue* q = GuiGetMessageQueue()) q->KillTimer(this, kPresPlayerTimer);
        PresErrorBox(code);
        --index_;
        Refresh();
        Close();
        return;
    }
    Refresh();
}

void PresPlayer::Next() {
    ConfirmEdits();
    const int previous = index_;
    if (mode_ == kPresManualPlay && index_ >= count_ - 1) {
        Close();
        return;
    }
    ++index_;
    if (index_ > count_ - 2) {
        if (mode_ == kPresTools) {
            index_ = 0;
        } else {
            // The trailing position: "End of Files" with the last page.
            index_ = count_ - 1;
            Refresh();
            return;
        }
    }
    AfterStep(previous);
}

void PresPlayer::Previous() {
    ConfirmEdits();
    const int previous = index_;
    --index_;
    if (index_ < 0) {
        if (mode_ == kPresManualPlay) {
            index_ = count_ - 1;
            Close();
            return;
        }
        index_ = count_ - 2;
    }
    AfterStep(previous);
}

void PresPlayer::BeginEdit() {
    if (edited_) return;
    const std::string name = PageName();
    GuiPicture page;
    if (!name.empty() && GuiPictureFromVariable(page, name.c_str(), folder_) && page.Bitmap() &&
        page.Width() == picture_.Width() && page.Height() == picture_.Height())
        picture_.Assign(page);
    else
        picture_.Allocate(OsLcdWidth(), PageHeight());
    edited_ = true;
}

void PresPlayer::ResetTools() {
    lineState_ = 0;
    arrow_ = false;
    eraser_ = false;
    textState_ = 0;
}

void PresPlayer::ConfirmEdits() {
    if (!edited_) return;
    if (lineState_ == 3) Cross(start_);
    if (PresConfirm(Text(89, "Store Data"), Text(144, "Overwrite?")) == GuiButtonId::kOk) {
        const std::string name = PageName();
        if (!name.empty()) GuiPictureToVariable(picture_, name.c_str(), folder_);
    }
    edited_ = false;
    ResetTools();
    Refresh();
}

void PresPlayer::MoveEarlier() {
    ConfirmEdits();
    if (index_ == 0 || index_ >= count_ - 1) return;
    {
        const std::string a = Entry(folder_, index_), b = Entry(folder_, index_ - 1);
        if (SetEntry(folder_, index_, b.c_str()) && SetEntry(folder_, index_ - 1, a.c_str())) --index_;
    }
    Refresh();
}

void PresPlayer::MoveLater() {
    ConfirmEdits();
    if (index_ >= count_ - 2) return;
    {
        const std::string a = Entry(folder_, index_), b = Entry(folder_, index_ + 1);
        if (SetEntry(folder_, index_, b.c_str()) && SetEntry(folder_, index_ + 1, a.c_str())) ++index_;
    }
    Refresh();
}

void PresPlayer::DeletePage() {
    const int pages = count_ - 1;
    if (edited_ || pages <= 1 || index_ >= count_ - 1) return;
    if (PresConfirm(Text(888, "Page"), Text(123, "Delete")) != GuiButtonId::kOk) return;
    const std::string name = Entry(folder_, index_);
    McsDeleteVar(folder_, name.c_str());
    if (OsDeleteListElement(folder_, "FilKanri", index_) == 0) --count_;
    if (index_ > count_ - 2) index_ = count_ - 2;
    Refresh();
}

void PresPlayer::CopyPage() {
    ConfirmEdits();
    copySource_ = PageName();
}

void PresPlayer::InsertCopy() {
    ConfirmEdits();
    if (copySource_.empty()) return;
    if (count_ >= kPresMaxElements) {
        PresErrorBox(PresBox::kPageLimit);
        return;
    }
    if (!OsVarExists(folder_, copySource_.c_str())) return;
    std::uint16_t counter = 0;
    char name[12] = {};
    if (PresReadPageCounter(folder_, &counter)) std::snprintf(name, sizeof name, "P%u", unsigned(counter));
    const int at = index_ >= count_ - 1 ? count_ - 1 : index_;
    if (!name[0] || McsCopyVar(folder_, copySource_.c_str(), folder_, name) != 0 ||
        OsInsertListElement(folder_, "FilKanri", 8, at, kMcsKindString) != 0 || !SetEntry(folder_, at, name) ||
        PresWritePageCounter(folder_, std::uint16_t(counter + 1)) != 0) {
        PresErrorBox(PresBox::kInsufficientMemory);
        ReadCount();
        Refresh();
        return;
    }
    index_ = at;
    ++count_;
    Refresh();
}

void PresPlayer::ClearLower() {
    BeginEdit();
    ResetTools();
    if (GuiScreen* s = GuiGetScreen(); s && picture_.Bitmap()) {
        const int from = picture_.Height() / 2;
        s->BeginBitmapDraw(this, picture_.Bitmap());
        s->HorizontalLineRaw(0, picture_.Width() - 1, from, 0, picture_.Height() - from, kGuiModeCopy);
        s->EndBitmapDraw(this);
    }
    Refresh();
}

void PresPlayer::TextTool() {
    BeginEdit();
    ResetTools();
    char typed[kMaxText + 1] = {};
    OsWindowHolder holder(new OsInputDialog(Text(893, "Input Text"), "", typed, kMaxText, OsKeyboardMode::kShow));
    if (holder.Execute() == GuiButtonId::kOk && typed[0]) {
        text_ = typed;
        textState_ = 1;
    }
    Refresh();
}

void PresPlayer::LineTool() {
    StartLine(false);
}

void PresPlayer::ArrowTool() {
    StartLine(true);
}

void PresPlayer::StartLine(bool arrow) {
    BeginEdit();
    ResetTools();
    lineState_ = 1;
    arrow_ = arrow;
    Refresh();
}

void PresPlayer::EraserTool() {
    BeginEdit();
    ResetTools();
    eraser_ = true;
    Refresh();
}

void PresPlayer::Cross(GuiPoint p) {
    GuiScreen* s = GuiGetScreen();
    if (!s || !picture_.Bitmap()) return;
    const GuiRect clip(0, 0, std::int16_t(picture_.Width() - 1), std::int16_t(picture_.Height() - 1));
    s->BeginBitmapDraw(this, picture_.Bitmap());
    s->HorizontalLineRaw(p.x - 2, p.x + 2, p.y, 1, 1, kGuiModeXor);
    s->PlotPixel(p.x, p.y, 1, kGuiModeXor);  // the centre belongs to both lines
    s->VerticalLineRaw(p.y - 2, p.y + 2, p.x, 1, 1, kGuiModeXor);
    s->EndBitmapDraw(this);
    (void)clip;
}

void PresPlayer::DrawLineInto(GuiPoint a, GuiPoint b, int mode) {
    GuiScreen* s = GuiGetScreen();
    if (!s || !picture_.Bitmap()) return;
    // The raw line takes its clipped bounding box.
    const int left = std::max(0, std::min<int>(a.x, b.x));
    const int right = std::min(picture_.Width() - 1, std::max<int>(a.x, b.x));
    const int top = std::max(0, std::min<int>(a.y, b.y));
    const int bottom = std::min(picture_.Height() - 1, std::max<int>(a.y, b.y));
    if (left > right || top > bottom) return;
    const GuiRect clip{std::int16_t(left), std::int16_t(top), std::int16_t(right), std::int16_t(bottom)};
    s->BeginBitmapDraw(this, picture_.Bitmap());
    s->LineRaw(a.x, a.y, b.x, b.y, clip, 1, 1, mode);
    s->EndBitmapDraw(this);
}

void PresPlayer::PreviewLine(GuiPoint a, GuiPoint b) {
    DrawLineInto(a, b, kGuiModeXor);
}

void PresPlayer::DrawTextInto(GuiPoint p, int mode) {
    GuiScreen* s = GuiGetScreen();
    const GuiFont* font = GuiGetFont(kTextFont);
    if (!s || !picture_.Bitmap() || !font) return;
    const GuiRect clip(0, 0, std::int16_t(picture_.Width() - 1), std::int16_t(picture_.Height() - 1));
    GuiPen pen;
    pen.outline = 1;
    s->BeginBitmapDraw(this, picture_.Bitmap());
    if (mode == kGuiModeXor) {
        // The text's pixels flipped: drawn into a scratch bitmap first.
        GuiPicture scratch(picture_.Width(), picture_.Height());
        s->EndBitmapDraw(this);
        if (!scratch.Bitmap()) return;
        s->BeginBitmapDraw(this, scratch.Bitmap());
        s->TextRaw(p.x, p.y - font->height + 1, text_.c_str(), pen, font, -1, clip);
        s->EndBitmapDraw(this);
        s->BeginBitmapDraw(this, picture_.Bitmap());
        s->BitmapRaw(0, 0, *scratch.Bitmap(), clip, kGuiModeXor);
    } else {
        s->TextRaw(p.x, p.y - font->height + 1, text_.c_str(), pen, font, -1, clip);
    }
    s->EndBitmapDraw(this);
}

void PresPlayer::Erase(GuiPoint p) {
    GuiScreen* s = GuiGetScreen();
    if (!s || !picture_.Bitmap()) return;
    s->BeginBitmapDraw(this, picture_.Bitmap());
    s->HorizontalLineRaw(p.x - 1, p.x + 1, p.y - 1, 0, 3, kGuiModeCopy);
    s->EndBitmapDraw(this);
}

void PresPlayer::Pen(std::uint16_t type, GuiPoint p) {
    const bool down = type == GuiMsg::kPenDown;
    const bool drag = type == GuiMsg::kPenMove;
    const bool up = type == GuiMsg::kPenUp || type == GuiMsg::kPointerLeave;
    if (lineState_ != 0) {
        if (down && lineState_ == 1) {
            start_ = p;
            Cross(start_);
            lineState_ = 2;
        } else if (drag && lineState_ == 2) {
            Cross(start_);
            start_ = p;
            Cross(start_);
        } else if (up && lineState_ == 2) {
            lineState_ = 3;
        } else if (down && lineState_ == 3) {
            Cross(start_);
            end_ = p;
            PreviewLine(start_, end_);
            lineState_ = 4;
        } else if (drag && lineState_ == 4) {
            PreviewLine(start_, end_);
            end_ = p;
            PreviewLine(start_, end_);
        } else if (up && lineState_ == 4) {
            PreviewLine(start_, end_);
            end_ = p;
            DrawLineInto(start_, end_, kGuiModeCopy);
            if (arrow_ && (start_.x != end_.x || start_.y != end_.y)) {
                // Heads at 135 degrees either side of the line's direction,
                // with y counted upward.
                const double angle = std::atan2(double(start_.y - end_.y), double(end_.x - start_.x));
                for (const double turn : {135.0, -135.0}) {
                    const double a = angle + turn * M_PI / 180.0;
                    GuiPoint head;
                    head.SetSaturated(std::lround(end_.x + 7 * std::cos(a)),
                                      std::lround(end_.y - 7 * std::sin(a)));
                    DrawLineInto(end_, head, kGuiModeCopy);
                }
            }
            lineState_ = 0;
            arrow_ = false;
        }
    } else if (textState_ != 0) {
        if (down && textState_ == 1) {
            pen_ = p;
            DrawTextInto(pen_, kGuiModeXor);
            textState_ = 2;
        } else if (drag && textState_ == 2) {
            DrawTextInto(pen_, kGuiModeXor);
            pen_ = p;
            DrawTextInto(pen_, kGuiModeXor);
        } else if (up && textState_ == 2) {
            DrawTextInto(pen_, kGuiModeXor);
            pen_ = p;
            DrawTextInto(pen_, kGuiModeCopy);
            textState_ = 0;
        }
    } else if (eraser_) {
        if (down || drag) Erase(p);
        if (up) eraser_ = false;
    } else {
        return;
    }
    Refresh();
}

void PresPlayer::DrawPointer() {
    GuiScreen* s = GuiGetScreen();
    if (!s) return;
    s->BeginDraw(this);
    for (int step = 0; step <= pointerStep_ && step < 3; ++step)
        s->DrawRing(pen_.x, pen_.y, 2 * (step + 1), 1, 2, kGuiModeXor);
    s->Invalidate(GuiRect(std::int16_t(pen_.x - 8), std::int16_t(pen_.y - 8), std::int16_t(pen_.x + 8),
                          std::int16_t(pen_.y + 8)));
    s->EndDraw();
}

void PresPlayer::GrowPointer() {
    if (!pointerActive_) return;
    if (pointerStep_ < 2) {
        ++pointerStep_;
        Refresh();
    } else if (GuiMessageQueue* q = GuiGetMessageQueue()) {
        q->KillTimer(this, kPresPlayerTimer);
    }
}

std::uint16_t PresPlayer::Message(GuiMessage& message) {
    using namespace PresPlayerCommand;
    const std::uint16_t type = message.type;
    if (type == GuiMsg::kTimer && message.data == kPresPlayerTimer) {
        if (mode_ == kPresAutoPlay) AutoStep();
        if (mode_ == kPresManualPlay) GrowPointer();
        return 0;
    }
    if (type == GuiMsg::kPenDown || type == GuiMsg::kPenMove || type == GuiMsg::kPenUp ||
        type == GuiMsg::kPointerLeave) {
        const GuiPoint p = GuiPoint::FromPacked(message.Point());
        // The icons take their own pen.
        for (GuiObject* c = FirstChild(); c; c = c->NextSibling())
            if (c->Frame().ContainsXY(p.x, p.y)) return OsDialog::Message(message);
        if (mode_ == kPresManualPlay) {
            GuiMessageQueue* q = GuiGetMessageQueue();
            if (type == GuiMsg::kPenDown) {
                pen_ = p;
                pointerStep_ = 0;
                pointerActive_ = true;
                if (q) q->SetTimer(this, kPresPlayerTimer, 4, 4);
                Refresh();
            } else if (type == GuiMsg::kPenMove && pointerActive_) {
                pen_ = p;
                Refresh();
            } else if (type != GuiMsg::kPenMove) {
                if (q) q->KillTimer(this, kPresPlayerTimer);
                pointerActive_ = false;
                Refresh();
            }
            return 0;
        }
        if (mode_ == kPresTools) Pen(type, p);
        return 0;
    }
    if (type == GuiMsg::kKey) {
        switch (message.data) {
            case PresPlayerKey::kPrevious:
                if (mode_ != kPresAutoPlay) Previous();
                return 0;
            case PresPlayerKey::kNext:
                if (mode_ != kPresAutoPlay) Next();
                return 0;
            case PresPlayerKey::kEsc:
                break;
            default:
                return OsDialog::Message(message);
        }
    }
    if ((type == GuiMsg::kKey && message.data == PresPlayerKey::kEsc) ||
        type == GuiMsg::kKeypadCommand) {
        if (mode_ == kPresAutoPlay) {
            if (GuiMessageQueue* q = GuiGetMessageQueue()) q->KillTimer(this, kPresPlayerTimer);
            PresMessage(Text(376, "Break"));
        }
        Close();
        return 0;
    }
    // The icons: Previous and Next unless playing by itself, the rest only with the tools.
    if (mode_ != kPresAutoPlay && type >= 136 && (type & 15) == 8)
        if (const PresPlayerCommandRow* row = GuiFindCommand(kCommands, std::uint16_t(type / 16 - 8));
            row != nullptr && ((row->flags & kToolsOnly) == 0 || mode_ == kPresTools)) {
            (this->*(row->run))();
            return 0;
        }
    if (type == kCloseMessage || type == kCloseOther) {
        ConfirmEdits();
        if (GuiMessageQueue* q = GuiGetMessageQueue()) q->KillTimer(this, kPresPlayerTimer);
        return OsDialog::Message(message);
    }
    if (type == 23) {
        Resize(GuiRect(0, 0, std::int16_t(OsLcdWidth() - 1), std::int16_t(OsLcdHeight() - 12)));
        return 0;
    }
    return OsDialog::Message(message);
}

}  // namespace tl
