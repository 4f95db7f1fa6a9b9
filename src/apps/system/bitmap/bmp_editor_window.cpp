#include "apps/system/bitmap/bmp_editor_window.h"

#include <algorithm>
#include <string>

#include "apps/system/bitmap/bmp_canvas.h"
#include "apps/system/bitmap/bmp_commands.h"
#include "apps/system/bitmap/bmp_geometry.h"
#include "apps/system/bitmap/bmp_icons.h"
#include "apps/system/bitmap/bmp_resize_dialog.h"
#include "apps/system/bitmap/bmp_state.h"
#include "apps/system/bitmap/bmp_tool.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/stream_errors.h"
#include "base/var_stream.h"
#include "gui/gui_app_handover.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_choice_button.h"
#include "gui/gui_clipboard_picture.h"
#include "gui/gui_icon_picker.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_text_ids.h"
#include "gui/gui_widget_paint.h"
#include "os/dialogs/filedialog/os_file_dialog.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_screen_halves.h"
#include "os/os_status.h"
#include "os/os_tool_panel.h"
#include "os/os_write_back.h"

namespace tl {

namespace {

using namespace BmpCmd;

constexpr std::uint16_t kPaletteStyle = 0x8902;
constexpr std::uint32_t kExchangeKind = 0x5F4D4353;
constexpr int kMaxSide = 1000;
constexpr int kInvalidDimension = 351;
constexpr std::uint16_t kBarTitleField = 1;
constexpr int kNewTitle = 1694;
constexpr int kResizeTitle = 1693;
constexpr int kFileDialogTitle = 1580;  // "Picture"

const GuiIconChoice kToolTable[] = {
    {BmpIcon(kSelect), kSelect}, {BmpIcon(kHand), kHand}, {BmpIcon(kZoomIn), kZoomIn},
    {BmpIcon(kZoomOut), kZoomOut}, {nullptr, kToolButton},
};
const GuiIconChoice kShapeTable[] = {
    {BmpIcon(kPencil), kPencil},     {BmpIcon(kEraser), kEraser},   {BmpIcon(kLine), kLine},
    {BmpIcon(kVector), kVector},     {BmpIcon(kSnapLine), kSnapLine}, {BmpIcon(kPolygon), kPolygon},
    {BmpIcon(kRectangle), kRectangle}, {BmpIcon(kSquare), kSquare}, {BmpIcon(kEllipse), kEllipse},
    {BmpIcon(kCircle), kCircle},     {BmpIcon(kText), kText},       {nullptr, kShapeButton},
};
const GuiChoice kWidthTable[] = {
    {BmpIcon(kWidth1), kWidth1}, {BmpIcon(kWidth2), kWidth2}, {BmpIcon(kWidth3), kWidth3}, {BmpIcon(kWidth4), kWidth4},
    {nullptr, kWidthEnd},
};
const GuiChoice kColourTable[] = {
    {BmpIcon(kBlack), kBlack}, {BmpIcon(kWhite), kWhite}, {nullptr, kColourEnd},
};
const GuiIconChoice kFullFillTable[] = {
    {BmpIcon(kFillWhite), kFillWhite}, {BmpIcon(kFillBlack), kFillBlack}, {BmpIcon(kFillPattern1), kFillPattern1}, {BmpIcon(kFillPattern2), kFillPattern2},
    {BmpIcon(kFillPattern3), kFillPattern3}, {BmpIcon(kFillPattern4), kFillPattern4}, {BmpIcon(kFillPattern5), kFillPattern5}, {BmpIcon(kFillPattern6), kFillPattern6},
    {BmpIcon(kFillPattern7), kFillPattern7}, {BmpIcon(kFillLast), kFillLast}, {nullptr, kFill},
};
const GuiIconChoice kShortFillTable[] = {
    {BmpIcon(kFillWhite), kFillWhite}, {BmpIcon(kFillBlack), kFillBlack}, {BmpIcon(kFillLast), kFillLast}, {nullptr, kFill},
};
const GuiIconChoice kPaletteTable[] = {
    {BmpIcon(kSelect), kSelect},     {BmpIcon(kHand), kHand},         {BmpIcon(kZoomIn), kZoomIn},
    {BmpIcon(kZoomOut), kZoomOut},   {BmpIcon(kPencil), kPencil},     {BmpIcon(kEraser), kEraser},
    {BmpIcon(kLine), kLine},         {BmpIcon(kVector), kVector},     {BmpIcon(kSnapLine), kSnapLine},
    {BmpIcon(kPolygon), kPolygon},   {BmpIcon(kRectangle), kRectangle}, {BmpIcon(kSquare), kSquare},
    {BmpIcon(kEllipse), kEllipse},   {BmpIcon(kCircle), kCircle},     {BmpIcon(kText), kText},
    {nullptr, kShapeButton},
};

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
constexpr std::uint16_t kCheckItem = GuiMenuFlag::kEnabled | GuiMenuFlag::kCheck;
constexpr GuiMenuEntry kSeparator = {"", -1, 0, GuiMenuFlag::kSeparator, nullptr};
constexpr GuiMenuEntry kEnd = {nullptr, 0, 0, 0, nullptr};

// Menus list their entries bottom first.
const GuiMenuEntry kFileMenu[] = {
    {"Save", -1, kSave, kOn, nullptr}, {"Open", -1, kOpen, kOn, nullptr}, {"New", -1, kNew, kOn, nullptr}, kEnd,
};
const GuiMenuEntry kEditMenu[] = {
    {"Clear All", -1, kClearAll, kOn, nullptr},
    kSeparator,
    {"Resize", -1, kResize, kOn, nullptr},
    {"Invert Colors", -1, kInvert, kOn, nullptr},
    {"Rotate 180\xEE\x06", GuiText::kRotate180, kRotate180, kOn, nullptr},
    {"Flip Vertical", -1, kFlipVertical, kOn, nullptr},
    {"Flip Horizontal", -1, kFlipHorizontal, kOn, nullptr},
    kSeparator,
    {"Select All", -1, kSelectAll, kOn, nullptr},
    {"Paste", -1, kPaste, kOn, nullptr},
    {"Copy", -1, kCopy, kOn, nullptr},
    {"Cut", -1, kCut, kOn, nullptr},
    kSeparator,
    {"Undo/Redo", -1, kUndoRedo, kOn, nullptr},
    kEnd,
};
// The two check items are marked in the tables too: the menus are built from
// them only when opened.
GuiMenuEntry kViewMenu[] = {
    {"Floating Toolbar", -1, kFloatingToolbar, kCheckItem, nullptr}, kEnd,
};
GuiMenuEntry kDrawMenu[] = {
    {"Draw Opaque", -1, kDrawOpaque, kCheckItem, nullptr},
    kSeparator,
    {"Text", -1, kText, kOn, nullptr},
    {"Ellipse", -1, kEllipse, kOn, nullptr},
    {"Circle", -1, kCircle, kOn, nullptr},
    {"Rectangle", -1, kRectangle, kOn, nullptr},
    {"Square", -1, kSquare, kOn, nullptr},
    {"Polygon", -1, kPolygon, kOn, nullptr},
    {"Vector", -1, kVector, kOn, nullptr},
    {"Line", -1, kLine, kOn, nullptr},
    {"Eraser", -1, kEraser, kOn, nullptr},
    {"Pencil", -1, kPencil, kOn, nullptr},
    kEnd,
};
const GuiMenuEntry kMenus[] = {
    {"Draw", GuiText::kBitmapDraw, kGuiMenuDeferredCommand, kOn, kDrawMenu},
    {"View", GuiText::kView, kGuiMenuDeferredCommand, kOn, kViewMenu},
    {"Edit", GuiText::kEdit, kGuiMenuDeferredCommand, kOn, kEditMenu},
    {"File", GuiText::kFile, kGuiMenuDeferredCommand, kOn, kFileMenu},
    kEnd,
};

// The handheld file dialog on copies of the names, for pictures.
BmpFileChoice RunFileDialog(const std::string& folder, const std::string& name, int mode) {
    MbString chosenName(name.c_str());
    MbString chosenFolder(folder.c_str());
    auto dialog = std::make_unique<OsFileDialog>(&chosenName, &chosenFolder, mode, kBmpPictureType,
                                                 kFileDialogTitle);
    BmpFileChoice choice;
    choice.result = dialog->RunModal();
    dialog.reset();
    choice.name = chosenName.Text() ? chosenName.Text() : "";
    choice.folder = chosenFolder.Text() ? chosenFolder.Text() : "";
    return choice;
}

bool PictureExists(const std::string& folder, const std::string& name) {
    std::uint8_t type = 0;
    return McsFindVar(folder.c_str(), name.c_str(), &type, nullptr, nullptr, nullptr) == 0 &&
           type == kBmpPictureType;
}

}  // namespace

BmpFileDialogFn& BmpFileDialogHook() {
    return BmpGlobals().fileDialog;
}

// ---- construction ----

BmpEditorWindow::BmpEditorWindow(const GuiRect& rect, OsApplication* app, int flag)
    : OsAppView(rect, nullptr, nullptr, app), named_(flag == 0) {
    Init(rect);
}

BmpEditorWindow::BmpEditorWindow(const GuiRect& rect, OsApplication* app, const char* folder,
                                 const char* name, int flag)
    : OsAppView(rect, nullptr, nullptr, app),
      folder_(folder ? folder : ""),
      name_(name ? name : ""),
      named_(flag == 0) {
    Init(rect);
}

void BmpEditorWindow::Init(const GuiRect&) {
    savedOnClose_ = false;
    options_ = std::make_unique<BmpOptions>();
    type_ = kWindowType;
    SetScrollMode(kScrollMode);
    picture_.AllocateScreenSize();
    const GuiObject* root = GuiGetPresentation();
    const GuiRect area = root ? root->Frame() : Client();
    const std::uint8_t option[3] = {options_->floatingToolbar, options_->drawOpaque, options_->reserved};
    canvas_ = new BmpCanvas(GuiRect(client_.left, client_.top, BmpC16(client_.left + area.Width() - 1),
                                    BmpC16(client_.top + area.Height() - 1)),
                            &picture_, option);
    GuiObject::Add(canvas_, false);
    GuiRect cell(0, 0, 21, 14);
    palette_.Init(new GuiIconPicker(cell, this, kPaletteTable, 2, 0, true, kPaletteStyle));
    Load();
    canvas_->SetCanvasMode(options_->drawOpaque ? 0 : 4);
    UpdateMenuChecks();
    PostRedraw();
    canvas_->SyncSize();
    if (named_) {
        canvas_->SelectTool(kSelect);
        UpdateToolBar();
    }
}

BmpEditorWindow::~BmpEditorWindow() {
    if (canvas_) {
        GuiToolRef pending;
        canvas_->GetTool(pending);
    }
    Save();
    palette_.Show(false);
    if (canvas_) {
        Remove(canvas_, false);
        delete canvas_;
        canvas_ = nullptr;
    }
}

GuiIconPicker* BmpEditorWindow::Palette() const {
    return static_cast<GuiIconPicker*>(palette_.Window());
}

void BmpEditorWindow::PictureLocation(std::string& folder, std::string& name) const {
    if (named_) {
        folder = folder_;
        name = name_;
    } else {
        folder = kBmpSystemFolder;
        name = kBmpPictureName;
    }
}

// ---- storage ----

void BmpEditorWindow::WritePicture(DataOutStream& out) {
    canvas_->FinishTool();
    canvas_->DropScratch();
    picture_.Write(out, 3);
    out.Finish();
    picture_.Write(out, 3);
}

std::int32_t BmpEditorWindow::Save() {
    if (savedOnClose_) return 0;
    std::string folder, name;
    PictureLocation(folder, name);
    if (keepStored_) {
        canvas_->FinishTool();
        keepStored_ = PictureIsBlank();
    }
    std::int32_t error = 0;
    if (!keepStored_) {
        VarOutStream out(name.c_str(), folder.c_str(), kBmpPictureType);
        McsUnlockVar(folder.c_str(), name.c_str());
        WritePicture(out);
        error = out.GetError();
        out.Close();
    }
    if (!named_) {
        options_->folder = MbString(folder_.c_str());
        options_->name = MbString(name_.c_str());
    }
    const GuiIconPicker* palette = Palette();
    options_->paletteX = palette ? std::uint16_t(palette->Frame().left) : 0;
    options_->paletteY = palette ? std::uint16_t(palette->Frame().top) : 0;
    options_->Store();
    return error;
}

bool BmpEditorWindow::PictureIsBlank() const {
    const GuiBitmap* b = picture_.Bitmap();
    if (b == nullptr) return true;
    const std::uint8_t* begin = b->data;
    return std::all_of(begin, begin + picture_.Size(), [](std::uint8_t byte) { return byte == 0; });
}

void BmpEditorWindow::ReadPicture(DataInStream& in) {
    const int width = picture_.Bitmap() ? picture_.Width() : canvas_->Frame().Width();
    const int height = picture_.Bitmap() ? picture_.Height() : canvas_->Frame().Height();
    picture_.Load(in);
    if (picture_.Bitmap()) {
        if (picture_.Width() == 0 || picture_.Height() == 0 || picture_.Width() > kMaxSide ||
            picture_.Height() > kMaxSide)
            in.LatchError(kInvalidDimension);
    } else if (!in.HasError()) {
        picture_.Allocate(width, height);
    }
    // A read that ran short is a damaged picture, not a lack of memory.
    if (in.HasError() && !in.IsLatched()) in.LatchError(kStreamErrUnknownData);
    if (in.HasError()) {
        in.ShowError();
        picture_.Allocate(width, height);
    }
    canvas_->FinishTool();
    canvas_->SyncSize();
    canvas_->DropScratch();
}

void BmpEditorWindow::Load() {
    std::string folder, name;
    PictureLocation(folder, name);
    if (GuiTakeLastFileNames(folder_, name_)) {
        folder = folder_;
        name = name_;
    }
    if (PictureExists(folder, name)) {
        VarInStream in(name.c_str(), folder.c_str(), kBmpPictureType);
        canvas_->FinishTool();
        canvas_->DropScratch();
        ReadPicture(in);
        // The picture that did not read stays; the blank one shown is not
        // written over it until the user draws.
        keepStored_ = in.HasError();
        in.Close();
    } else {
        const GuiRect c = Client();
        picture_.Allocate(std::min<int>(c.Width(), kMaxSide), std::min<int>(c.Height(), kMaxSide));
    }
    options_->Load();
    if (!named_) {
        folder_ = options_->folder.Text() ? options_->folder.Text() : "";
        name_ = options_->name.Text() ? options_->name.Text() : "";
    }
    if (GuiIconPicker* palette = Palette()) {
        const GuiRect f = palette->Frame();
        const int dx = options_->paletteX - f.left, dy = options_->paletteY - f.top;
        palette->GuiObject::Resize(GuiRect(BmpC16(f.left + dx), BmpC16(f.top + dy), BmpC16(f.right + dx), BmpC16(f.bottom + dy)));
    }
}

void BmpEditorWindow::FileCommand(int mode) {
    const BmpFileDialogFn run = BmpFileDialogHook() ? BmpFileDialogHook() : RunFileDialog;
    const BmpFileChoice choice = run(folder_, name_, mode);
    if (choice.result == GuiButtonId::kCancel) return;
    bool done = false;
    if (choice.result == GuiButtonId::kYes) {
        VarOutStream out(choice.name.c_str(), choice.folder.c_str(), kBmpPictureType);
        WritePicture(out);
        const std::int32_t error = out.GetError();
        if (error != 0) {
            out.ShowError();
        } else {
            OsWriteBackOpenedFile(choice.folder.c_str(), choice.name.c_str(), kExchangeKind);
            done = true;
        }
        out.Close();
    } else if (choice.result == GuiButtonId::kOk && !choice.name.empty()) {
        if (!PictureExists(choice.folder, choice.name)) {
            OsMessageBox("ERROR!", "Not Found", false);
            return;
        }
        if (OsConfirmClearAll() == GuiButtonId::kOk) {
            VarInStream in(choice.name.c_str(), choice.folder.c_str(), kBmpPictureType);
            if (in.HasError()) {
                in.ShowError();
            } else {
                if (OsApplication* app = App()) app->SetInputHandler(nullptr);
                canvas_->FinishTool();
                canvas_->DropScratch();
                ReadPicture(in);
                done = !in.HasError();
            }
            in.Close();
        }
    }
    Repaint();
    if (done && !named_) {
        folder_ = choice.folder;
        name_ = choice.name;
    }
    UpdateTitle();
}

void BmpEditorWindow::NewPicture() {
    if (OsConfirmClearAll() != GuiButtonId::kOk) return;
    const GuiRect c = Client();
    int width = c.Width() + (VerticalBar() ? kScrollBarWidth : 0);
    int height = c.Height() + (HorizontalBar() ? kScrollBarWidth : 0);
    if (BmpAskSize(kNewTitle, width, height)) {
        canvas_->FinishTool();
        canvas_->SelectTool(kPencil);
        UpdateToolBar();
        picture_.Allocate(width, height);
        canvas_->SyncSize();
        if (!named_) {
            folder_.clear();
            name_.clear();
            UpdateTitle();
        }
    }
    Repaint();
    RefreshAll();
}

void BmpEditorWindow::ResizePicture() {
    int width = picture_.Width(), height = picture_.Height();
    if (BmpAskSize(kResizeTitle, width, height)) {
        canvas_->FinishTool();
        canvas_->SnapshotUndo();
        picture_.Resize(width, height);
        canvas_->FinishTool();
        canvas_->SyncSize();
        canvas_->DropScratch();
        UpdateTitle();
    }
    Repaint();
}

// ---- bars ----

void BmpEditorWindow::BarsBuilt() {
    OsAppToolPanel* panel = IconPanel();
    if (!panel) return;
    toolButton_ = new GuiIconButton(0, 0, kToolTable, 2, true, GuiButtonStyle::kEnabled);
    panel->AppendAtRight(toolButton_, false);
    shapeButton_ = new GuiIconButton(0, 0, kShapeTable, 2, true, GuiButtonStyle::kEnabled);
    panel->AppendAtRight(shapeButton_, false);
    widthButton_ = new GuiChoiceButton(OsDefaultIconSize(), kWidthTable, GuiButtonStyle::kEnabled);
    panel->AppendAtRight(widthButton_, false);
    colourButton_ = new GuiChoiceButton(OsDefaultIconSize(), kColourTable, GuiButtonStyle::kEnabled);
    panel->AppendAtRight(colourButton_, false);
    fillButton_ = new GuiIconButton(0, 0, kFullFillTable, 2, true, GuiButtonStyle::kEnabled);
    panel->AppendAtRight(fillButton_, false);
    for (const std::uint16_t command : {kClearAll, kCut, kCopy, kPaste})
        panel->AppendAtRight(new GuiBitmapButton(OsDefaultIconSize(), BmpIcon(command), command,
                                                 GuiButtonStyle::kEnabled, GuiType::kToolBarButton, true),
                             false);
    UpdateToolBar();
    UpdateTitle();
}

void BmpEditorWindow::ReleaseBars() {
    toolButton_ = shapeButton_ = fillButton_ = nullptr;
    widthButton_ = colourButton_ = nullptr;
    OsAppView::ReleaseBars();
}

const GuiMenuEntry* BmpEditorWindow::MenuDescription() {
    return kMenus;
}

void BmpEditorWindow::UpdateToolBar() {
    const std::uint16_t tool = canvas_->CurrentToolId();
    if (GuiIconPicker* palette = Palette()) palette->SelectByValue(tool);
    if (!IsShown()) return;
    const auto select = [tool](GuiIconButton* button) {
        if (button && button->FindIndex(tool) >= 0) button->SelectByKey(tool, false);
    };
    select(toolButton_);
    select(shapeButton_);
    const bool shortTable = tool == kPolygon || tool == kEllipse || tool == kCircle;
    const std::uint16_t fill = canvas_->FillCommand();
    if (shortTable && fill != kFillWhite && fill != kFillBlack && fill != kFillLast) canvas_->SetFill(kFillWhite);
    if (fillButton_) {
        const bool hidden = (tool >= kPencil && tool <= kSnapLine) || tool == kText;
        const GuiIconChoice* table = shortTable ? kShortFillTable : kFullFillTable;
        if (fillButton_->Table() != table) fillButton_->SetItems(table, 2, true);
        fillButton_->SelectByKey(canvas_->FillCommand(), false);
        // The button's whole frame is drawn again, its border included:
        // a hidden button must leave the tool bar at once, not at the next
        // full redraw, and a shown one comes back whole.
        GuiScreen* screen = GuiGetScreen();
        if (hidden && fillButton_->IsShown()) {
            fillButton_->RemoveStatus(GuiStatus::kShown);
            if (GuiObject* parent = fillButton_->Parent(); parent && screen) {
                screen->Invalidate(fillButton_->Frame());
                parent->Draw();
            }
        } else if (!hidden && !fillButton_->IsShown()) {
            fillButton_->AddStatus(GuiStatus::kShown);
            if (screen) screen->Invalidate(fillButton_->Frame());
            fillButton_->Draw();
        }
    }
    if (widthButton_) widthButton_->SelectValue(canvas_->WidthCommand());
    if (colourButton_) colourButton_->SelectValue(canvas_->ColourCommand());
}

std::string BmpEditorWindow::TitleText() const {
    std::string text;
    if (!named_) text = !folder_.empty() && !name_.empty() ? folder_ + ":" + name_ : "<untitled>";
    text += " " + std::to_string(picture_.Width()) + "x" + std::to_string(picture_.Height());
    return text;
}

void BmpEditorWindow::UpdateTitle() {
    if (GuiBottomBar* bar = BottomBar()) {
        bar->SetFieldText(kBarTitleField, TitleText().c_str());
        if (bar->IsShown()) bar->Draw();
    }
}

void BmpEditorWindow::UpdateMenuChecks() {
    OsApplication* app = App();
    if (!app || OsCurrentApplication() != app) return;
    const auto mark = [](GuiMenuEntry& entry, bool on) {
        entry.flags = on ? std::uint16_t(entry.flags | GuiMenuFlag::kChecked)
                         : std::uint16_t(entry.flags & ~GuiMenuFlag::kChecked);
    };
    mark(kViewMenu[0], options_->floatingToolbar != 0);
    mark(kDrawMenu[0], options_->drawOpaque != 0);
    SetMenuItemFlag(kFloatingToolbar, options_->floatingToolbar != 0);
    SetMenuItemFlag(kDrawOpaque, options_->drawOpaque != 0);
}

void BmpEditorWindow::RefreshAll() {
    canvas_->SyncSize();
    if (GuiMessageQueue* queue = GuiGetMessageQueue())
        queue->PurgeMatching([this](const GuiMessage& m) {
            return m.target == this && m.type == GuiSignalType(kRefreshAll, 8);
        });
    UpdateToolBar();
    UpdateTitle();
    UpdateMenuChecks();
    Repaint();
}

void BmpEditorWindow::Repaint() {
    if (!IsShown()) return;
    InvalidateClient();
    Draw();
}

// ---- palette ----

void BmpEditorWindow::ShowPalette(bool on) {
    palette_.Show(on);
    if (on) UpdateToolBar();
}

void BmpEditorWindow::PaletteByOption() {
    ShowPalette(options_->floatingToolbar != 0);
}

void BmpEditorWindow::MarkActive() {
    OsAppView::MarkActive();
    PaletteByOption();
    UpdateMenuChecks();
}

void BmpEditorWindow::MarkInactive() {
    OsAppView::MarkInactive();
    ShowPalette(false);
}

// ---- clipboard ----

bool BmpEditorWindow::Modal() const {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    return pm && pm->ModalCount() != 0;
}

void BmpEditorWindow::EnsureSelection() {
    if (canvas_->CurrentToolId() != kSelect || !canvas_->FloatingPicture()) {
        canvas_->SelectAll();
        UpdateToolBar();
    }
}

// A copy while a modal object is open leaves the clipboard as it was.
void BmpEditorWindow::Copy() {
    if (Modal()) return;
    EnsureSelection();
    GuiPlacedPicture* floating = canvas_->FloatingPicture();
    OsApplication* app = App();
    if (floating && app) app->SetClipboard(std::make_unique<GuiClipboardPicture>(*floating));
}

void BmpEditorWindow::Cut() {
    if (Modal()) return;
    EnsureSelection();
    if (canvas_->CurrentToolId() != kSelect) return;
    Copy();
    if (BmpTool* tool = canvas_->CurrentTool()) {
        GuiEvent key{GuiEventType::kKey, 8, 0};
        tool->OnKey(key);
    }
}

void BmpEditorWindow::Paste() {
    OsApplication* app = App();
    OsClipData* clip = app ? app->GetClipboard() : nullptr;
    if (!clip || !clip->IsKind(GuiClipboardPicture::kKind) || Modal()) return;
    auto* tool = new BmpSelectTool(canvas_);
    clip->Dispatch(&tool->FloatingPicture(), GuiClipboardPicture::kKind);
    if (tool->Floating()) {
        const GuiRect v = GuiRect::Intersection(canvas_->Visible(), canvas_->Frame());
        const std::uint32_t at = canvas_->ToPicture(v.IsEmpty() ? canvas_->Frame().PackedLeftTop() : v.PackedLeftTop());
        const GuiBitmap* b = tool->FloatingPicture().Bitmap();
        const int x = GuiPackedX(at), y = GuiPackedY(at);
        tool->FloatingPicture().SetRect(GuiRect(BmpC16(x), BmpC16(y), BmpC16(x + b->width - 1), BmpC16(y + b->height - 1)));
    }
    canvas_->ReplaceTool(tool);
    canvas_->SnapshotUndo();
    canvas_->TakeScratch();
    tool->Render(1, true);
    canvas_->Redraw();
    UpdateToolBar();
    UpdateTitle();
    UpdateMenuChecks();
    PostRedraw();
}

// ---- drawing ----

void BmpEditorWindow::DrawSelf(GuiScreen& s) {
    s.DrawRectangle(this, frame_, GuiPen{1, 0, 0}, 1, kGuiModeCopy);
    s.TileBitmap(this, client_, &BmpPatternBitmap(2));
}

// ---- messages ----

void BmpEditorWindow::SetToolFromCommand(std::uint16_t command) {
    canvas_->SelectTool(command);
    UpdateToolBar();
}

bool BmpEditorWindow::Command(std::uint16_t id, unsigned n, GuiMessage& m) {
    const std::uint16_t data = std::uint16_t(m.Word0());
    if (n == 9 || n == 10) {
        const bool on = n == 9;
        if (id == kFloatingToolbar) {
            options_->floatingToolbar = on ? 1 : 0;
            ShowPalette(on);
            return true;
        }
        if (id == kDrawOpaque) {
            options_->drawOpaque = on ? 1 : 0;
            canvas_->SetCanvasMode(on ? 0 : 4);
            UpdateMenuChecks();
            Repaint();
            canvas_->RefreshTool();
            return true;
        }
        return false;
    }
    if (n != 8) return false;
    switch (id) {
        case kCut: Cut(); return true;
        case kCopy: Copy(); return true;
        case kPaste: Paste(); return true;
        case kSelectAll:
            canvas_->SelectAll();
            Repaint();
            UpdateToolBar();
            return true;
        case kClearAll:
            if (OsConfirmClearAll() == GuiButtonId::kOk) {
                canvas_->ClearAll();
                UpdateToolBar();
            }
            return true;
        case kShapeButton:
        case kToolButton:
            if (data == kZoomIn)
                canvas_->ZoomIn();
            else if (data == kZoomOut)
                canvas_->ZoomOut();
            else
                SetToolFromCommand(data);
            return true;
        case kFill:
            canvas_->SetFill(data);
            canvas_->RefreshTool();
            return true;
        case kFileDialog: FileCommand(2); return true;
        case kOpen: FileCommand(0); return true;
        case kSave: FileCommand(1); return true;
        case kNew: NewPicture(); return true;
        case kResize: ResizePicture(); return true;
        case kInvert: canvas_->InvertSelection(); return true;
        case kFlipVertical: canvas_->FlipVertical(); return true;
        case kFlipHorizontal: canvas_->FlipHorizontal(); return true;
        case kRotate180: canvas_->Rotate180(); return true;
        case kRefreshAll: RefreshAll(); return true;
        case kFloatingToolbar:
        case kDrawOpaque:
            return false;
        default:
            break;
    }
    if ((id >= kPencil && id <= kVector) || (id >= kPolygon && id <= kCircle)) {
        SetToolFromCommand(id);
        return true;
    }
    if (id >= kWidthEnd && id <= kWidth4) {
        canvas_->SetWidth(data >= kWidth1 && data <= kWidth4 ? data : id);
        canvas_->RefreshTool();
        return true;
    }
    if (id >= kColourEnd && id <= kBlack) {
        canvas_->SetColour(data == kBlack || data == kWhite ? data : id);
        canvas_->RefreshTool();
        return true;
    }
    return false;
}

std::uint16_t BmpEditorWindow::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kResize: {
            const std::uint16_t answer = OsAppView::Message(m);
            UpdateToolBar();
            return answer;
        }
        case GuiMsg::kClose:
        case GuiMsg::kCloseApplication: {
            canvas_->FinishTool();
            const std::int32_t error = Save();
            OsSetPendingSaveError(std::uint32_t(error));
            if (error == 0) savedOnClose_ = true;
            return OsAppView::Message(m);
        }
        case GuiMsg::kGainFocus:
            UpdateToolBar();
            UpdateTitle();
            UpdateMenuChecks();
            PaletteByOption();
            return OsAppView::Message(m);
        case GuiMsg::kLoseFocus:
            ShowPalette(false);
            return OsAppView::Message(m);
        case GuiMsg::kScrollVertical:
        case GuiMsg::kScrollHorizontal: {
            const std::uint16_t answer = OsAppView::Message(m);
            PostRedraw();
            return answer;
        }
        case GuiMsg::kCut: Cut(); return 0;
        case GuiMsg::kCopy: Copy(); return 0;
        case GuiMsg::kPaste: Paste(); return 0;
        case GuiMsg::kPowerOff:
            Save();
            return OsAppView::Message(m);
        case GuiMsg::kKeypadCommand: {
            if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
                GuiMessage key;
                key.type = GuiMsg::kKey;
                key.target = canvas_;
                key.SetKeyCode(8);
                queue->Push(key);
            }
            return 0;
        }
        case GuiMsg::kPickerClosed:
            options_->floatingToolbar = 0;
            ShowPalette(false);
            UpdateMenuChecks();
            return 0;
        case OsMsg::kKeyboardState:
            if (m.data != 0)
                ShowPalette(false);
            else
                PaletteByOption();
            return OsAppView::Message(m);
        default:
            break;
    }
    // Commands from 2040 up travel as types past 32767, which the toolkit's
    // signed decoding does not take for signals: read them unsigned.
    if (m.type >= GuiMsg::kFirstSignal) {
        const auto id = std::uint16_t((m.type - GuiMsg::kFirstSignal) / 16);
        const auto n = unsigned((m.type - GuiMsg::kFirstSignal) % 16);
        if (Command(id, n, m)) return 0;
    }
    return OsAppView::Message(m);
}

}  // namespace tl
