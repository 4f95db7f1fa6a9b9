#include "os/dialogs/filedialog/os_file_dialog.h"

#include <cstring>

#include "base/mcs_store.h"
#include "base/var_stream_device.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_edit_line_ex.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_widget_paint.h"
#include "os/dialogs/filedialog/os_file_filter.h"
#include "os/dialogs/filedialog/os_file_texts.h"
#include "os/dialogs/kit/gui_check_tree.h"
#include "os/dialogs/kit/gui_row_picture.h"
#include "os/os_boxes.h"
#include "os/os_keyboard.h"
#include "os/os_screen_halves.h"

namespace tl {

namespace {

constexpr std::uint16_t kNameFieldStyle = 0x8102;
constexpr std::uint16_t kToolStyle = 0x8000;
constexpr int kButtonWidth = 39;
constexpr std::uint16_t kFolderType = 95;
// A bar that comes and goes with the rows; a dragged thumb scrolls at once.
constexpr std::uint8_t kTreeScrollMode = GuiScrollMode::kLive | GuiScrollMode::kAutoVertical;

namespace Key {
constexpr std::uint16_t kDel = GuiEditKeys::Key::kBackspace;
constexpr std::uint16_t kExe = GuiEditKeys::Key::kEnter;
constexpr std::uint16_t kEsc = GuiEditKeys::Key::kEscape;
constexpr std::uint16_t kDelete = GuiEditKeys::Key::kDelete;
constexpr std::uint16_t kDown = GuiEditKeys::Key::kDown;
}  // namespace Key

namespace Msg {
constexpr std::uint16_t kKeypadClear = GuiMsg::kKeypadCommand;
constexpr std::uint16_t kCurrentChanged = 142;
constexpr std::uint16_t kNameUp = GuiSignalType(OsFileDialog::kNameFieldId, 11);
constexpr std::uint16_t kNameEnter = GuiSignalType(OsFileDialog::kNameFieldId, 13);
constexpr std::uint16_t kKeyboardNotice = 3844;
constexpr std::uint16_t kOpen = GuiSignalType(GuiButtonId::kOk, 8);
constexpr std::uint16_t kSave = GuiSignalType(GuiButtonId::kYes, 8);
constexpr std::uint16_t kCancel = GuiSignalType(GuiButtonId::kCancel, 8);
}  // namespace Msg

constexpr std::uint16_t Command(std::uint16_t c) {
    return GuiSignalType(c, 8);
}

constexpr GuiMenuEntry kEnd{nullptr, 0, 0, 0, nullptr};
constexpr std::uint16_t kItem = GuiMenuFlag::kEnabled;
// Tables list their entries bottom to top (a bar right to left).
constexpr GuiMenuEntry kFileMenu[] = {
    {"Create Folder", OsFileText::kCreateFolder, OsFileCommand::kCreateFolder, kItem, nullptr},
    {"Move", OsFileText::kMove, OsFileCommand::kMove, kItem, nullptr},
    {"Unlock", OsFileText::kUnlock, OsFileCommand::kUnlock, kItem, nullptr},
    {"Lock", OsFileText::kLock, OsFileCommand::kLock, kItem, nullptr},
    {"Rename", OsFileText::kRename, OsFileCommand::kRename, kItem, nullptr},
    {"Delete", OsFileText::kDelete, OsFileCommand::kDelete, kItem, nullptr},
    kEnd,
};
constexpr GuiMenuEntry kMenus[] = {
    {"Search", OsFileText::kSearch, OsFileCommand::kSearch, kItem, nullptr},
    {"File", OsFileText::kFile, kGuiMenuDeferredCommand, kItem, kFileMenu},
    kEnd,
};

// The tool bar's pictures, 19 x 13, drawn for the one-bit screen.
const GuiRowPicture& ToolPicture(std::uint16_t command) {
    static const GuiRowPicture home(19, {
        "...................", ".......#...........", "......###..........", ".....#.#.#.........",
        ".......#...........", "..####.#...........", ".#....##.######....", ".#.......#....#....",
        ".#.###########.#...", ".#.#..........#.#..", ".#.#...........##..", ".###############...",
        "..................."});
    static const GuiRowPicture create(19, {
        "..............#....", "...........#..#..#.", "............#.#.#..", "..####.......###...",
        ".#....#...#######..", ".#.....######.#....", ".#...........#.#...", ".#.###########..#..",
        ".#.#..........#....", ".#.#...........#...", ".#.#...........#...", ".###############...",
        "..................."});
    static const GuiRowPicture search(19, {
        "...................", "...###.....###.....", "..#...#...#...#....", "..#...#...#...#....",
        ".#######.#######...", "##.....###.....##..", "#.......#.......#..", "#.......#.......#..",
        "#.......#.......#..", "#.......#.......#..", ".#.....#.#.....#...", "..#####...#####....",
        "..................."});
    static const GuiRowPicture next(19, {
        "...###.....###.....", "..#...#...#...#....", ".#######.#######...", "##.....###.....##..",
        "#.......#.......#..", "#.......#.......#..", ".#.....#.#.....#...", "..#####...#####....",
        "........#..........", "........#..........", "......#####........", ".......###.........",
        "........#.........."});
    switch (command) {
        case OsFileCommand::kGoToMain:
            return home;
        case OsFileCommand::kCreateFolder:
            return create;
        case OsFileCommand::kSearch:
            return search;
        default:
            return next;
    }
}

std::string NameOf(const char bytes[kMcsNameBytes]) {
    return std::string(bytes, strnlen(bytes, kMcsNameBytes));
}

bool IsNotebookFolder(const char* name) {
    MbString lower(name);
    lower.ToLower();
    return std::strcmp(lower.Text(), "nofo") == 0;
}

GuiCheckTreeEntry* AsEntry(GuiObject* object) {
    return object != nullptr && object->TypeCode() == kFolderType
               ? static_cast<GuiCheckTreeEntry*>(object)
               : nullptr;
}

// Every entry at every level in display order, closed folders too.
template <typename Visit>
void ForEachEntry(GuiCheckTree& list, Visit visit) {
    for (GuiObject* o = list.FirstChild(); o != nullptr; o = o->NextSibling()) {
        GuiCheckTreeEntry* e = AsEntry(o);
        if (e == nullptr) continue;
        visit(*e);
        if (e->SubList() != nullptr) ForEachEntry(*e->SubList(), visit);
    }
}

GuiRect DialogFrame(std::int32_t mode) {
    const GuiRect r = mode == OsFileDialogMode::kSave ? OsKeyboardAppRect() : OsFullAppRect();
    return GuiRect(std::int16_t(r.left - 1), 0, std::int16_t(r.right + 1), std::int16_t(r.bottom + 2));
}

}  // namespace

OsFileDialog::OsFileDialog(MbString* name, MbString* folder, std::int32_t mode, std::uint8_t type,
                           int title)
    : OsDialog(DialogFrame(mode), OsFileMessage(title), kMenus, GuiBorder::kThin,
               mode == OsFileDialogMode::kSave ? OsKeyboardMode::kFirstTab + 1 : OsKeyboardMode::kBeside),
      name_(name),
      folder_(folder),
      mode_(mode),
      type_(type) {
    device_ = new VarStreamDevice(type, true);
    SetName(name_ != nullptr ? name_->Text() : "");
    SetFolder(folder_ != nullptr && folder_->ByteLength() > 0 ? folder_->Text() : "main");
    // The screen's bottom bar gives way to the dialog's own while it is open.
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) {
        GuiObject* bar = nullptr;
        for (GuiObject* app = pm->FirstChild(); app != nullptr && bar == nullptr; app = app->NextSibling())
            for (GuiObject* o = app->FirstChild(); o != nullptr && bar == nullptr; o = o->NextSibling()) {
                if (o->TypeCode() == GuiType::kBottomBar) bar = o;
                for (GuiObject* c = o->FirstChild(); c != nullptr && bar == nullptr; c = c->NextSibling())
                    if (c->TypeCode() == GuiType::kBottomBar) bar = c;
            }
        if (bar != nullptr) {
            savedBar_ = bar;
            savedBarParent_ = bar->Parent();
            savedBarParent_->Remove(bar, false);
            ownBar_ = new GuiBottomBar();
            ownBar_->AddField(144, 2, "");
            savedBarParent_->Add(ownBar_, false);
        }
    }
    Build();
}

OsFileDialog::~OsFileDialog() {
    if (ownBar_ != nullptr && savedBarParent_ != nullptr) {
        savedBarParent_->Remove(ownBar_, false);
        delete ownBar_;
        savedBarParent_->Add(savedBar_, false);
    }
    delete device_;
    delete filter_;
}

void OsFileDialog::Build() {
    const GuiRect c = Client();
    int x = c.left;
    for (std::uint16_t command : {OsFileCommand::kGoToMain, OsFileCommand::kCreateFolder,
                                  OsFileCommand::kSearch, OsFileCommand::kSearchNext}) {
        const GuiRowPicture& picture = ToolPicture(command);
        auto* button = new GuiBitmapButton(
            GuiRect(std::int16_t(x), std::int16_t(c.top + 1), std::int16_t(x + picture.Width() + 1),
                    std::int16_t(c.top + 1 + picture.Height() + 1)),
            picture.Bitmap(), command, kToolStyle, 30, true);
        button->RemoveStatus(GuiStatus::kCanFocus);
        Add(button, false);
        x += picture.Width() + 3;
    }
    tree_ = new GuiCheckTree(GuiRect(std::int16_t(c.left + 3), std::int16_t(c.top + 18),
                                     std::int16_t(c.right - 3), std::int16_t(c.bottom - 34)),
                             this);
    tree_->SetKeepsFrame(true);
    tree_->SetScrollMode(kTreeScrollMode);
    Add(tree_, false);
    nameField_ = new GuiEditLineEx(
        GuiRect(std::int16_t(c.left + 3), std::int16_t(c.bottom - 32), std::int16_t(c.right - 3),
                std::int16_t(c.bottom - 20)),
        GetShownName().Text(), kNameFieldId, kNameFieldStyle, NameLimit());
    nameField_->SetSignalMask(std::uint16_t(nameField_->SignalMask() | (1u << 11) | (1u << 13)));
    Add(nameField_, false);
    auto button = [&](int text, std::uint16_t id) {
        auto* b = new GuiTextButton(GuiRect(0, 0, kButtonWidth - 1, 12), OsFileMessage(text), id,
                                    GuiButtonStyle::kDialog);
        Add(b, false);
        return b;
    };
    if (mode_ != OsFileDialogMode::kSave) openButton_ = button(OsFileText::kOpen, GuiButtonId::kOk);
    if (mode_ != OsFileDialogMode::kOpen) saveButton_ = button(OsFileText::kSave, GuiButtonId::kYes);
    cancelButton_ = button(OsFileText::kCancel, GuiButtonId::kCancel);
    PlaceButtons(c.right - c.left + 1, c.bottom);
}

void OsFileDialog::PlaceButtons(int width, int bottom) {
    const int count = mode_ == OsFileDialogMode::kOpenOrSave ? 3 : 2;
    const int gap = count == 3 ? 6 : 29;
    int left = Client().left + (width - count * (kButtonWidth + gap) + gap) / 2;
    for (GuiTextButton* b : {openButton_, saveButton_, cancelButton_}) {
        if (b == nullptr) continue;
        b->Resize(GuiRect(std::int16_t(left), std::int16_t(bottom - 15), std::int16_t(left + kButtonWidth - 1),
                          std::int16_t(bottom - 3)));
        left += kButtonWidth + gap;
    }
}

void OsFileDialog::Resize(const GuiRect& frame) {
    const GuiRect old = frame_;
    OsDialog::Resize(frame);
    const int dw = (frame.right - frame.left) - (old.right - old.left);
    const int dh = (frame.bottom - frame.top) - (old.bottom - old.top);
    if (tree_ == nullptr || (dw == 0 && dh == 0)) return;
    const GuiRect t = tree_->Frame();
    tree_->Resize(GuiRect(t.left, t.top, std::int16_t(t.right + dw), std::int16_t(t.bottom + dh)));
    tree_->LayOutItems();
    const GuiRect n = nameField_->Frame();
    nameField_->Resize(GuiRect(n.left, std::int16_t(n.top + dh), std::int16_t(n.right + dw),
                               std::int16_t(n.bottom + dh)));
    for (GuiTextButton* b : {openButton_, saveButton_, cancelButton_}) {
        if (b == nullptr) continue;
        GuiRect r = b->Frame();
        r.Shift(dw / 2, dh);
        b->Resize(r);
    }
}

std::uint16_t OsFileDialog::RunModal() {
    if (nameField_ == nullptr) return 0xFFFF;
    const std::uint16_t result = Execute(true, false);
    if (Parent() != nullptr) Parent()->Remove(this, false);
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) GuiPostRedraw(pm);
    return result;
}

void OsFileDialog::SetFilter(OsFileFilter* filter) {
    delete filter_;
    filter_ = filter;
}

void OsFileDialog::SetDevice(StreamDevice* device) {
    delete device_;
    device_ = device;
}

void OsFileDialogSetFilter(OsFileDialog* dialog, OsFileFilter* filter) {
    if (dialog != nullptr) dialog->SetFilter(filter);
}

void OsFileDialog::SetName(const char* text) {
    if (name_ != nullptr) *name_ = MbString(text != nullptr ? text : "");
}

void OsFileDialog::SetFolder(const char* text) {
    if (folder_ != nullptr) *folder_ = MbString(text != nullptr ? text : "");
}

MbString OsFileDialog::GetName() const {
    return name_ != nullptr ? *name_ : MbString("");
}

MbString OsFileDialog::GetFolder() const {
    return folder_ != nullptr ? *folder_ : MbString("");
}

// ---- the tree ----

void OsFileDialog::FillList(GuiCheckTree& list, const char* folder, std::uint16_t& counter, int level) {
    if (folder != nullptr && *folder != 0) {
        McsAddr entry = 0;
        if (McsFindFolder(folder, &entry, nullptr) != 0) return;
        const McsFolderEntry e = McsReadFolderEntry(entry);
        for (std::uint32_t k = 0; k < e.count; ++k) {
            const McsVarRecord r = McsReadVarRecord(e.region + k * kMcsRecordBytes);
            if (type_ != 0 && r.type != type_) continue;
            if (filter_ != nullptr && (!filter_->AcceptRecord(r) || !filter_->AcceptInFolder(folder, r)))
                continue;
            auto* item = new GuiCheckTreeEntry(NameOf(r.name).c_str(), counter++, kEntryStyle);
            item->SetLockMark((r.flags & kMcsFlagLocked) != 0);
            item->SetDepth(level);
            list.AddToEnd(item, false);
        }
        list.LayOutItems();
        return;
    }
    for (int index = kMcsFolderMain; index <= kMcsLastUserFolder; ++index) {
        McsAddr entry = 0;
        if (McsFolderByIndex(index, &entry) != 0) continue;
        const McsFolderEntry e = McsReadFolderEntry(entry);
        if (e.name[0] == 0) continue;
        const std::string name = NameOf(e.name);
        if (IsNotebookFolder(name.c_str())) continue;
        if (filter_ != nullptr && !filter_->AcceptFolder(name.c_str())) continue;
        auto* item = new GuiCheckTreeEntry(name.c_str(), counter++, kEntryStyle);
        item->SetLockMark((e.flags & kMcsFlagLocked) != 0);
        item->SetDepth(level);
        list.AddToEnd(item, false);
        auto* sub = new GuiCheckTree(GuiRect(0, 0, 0, 0), this);
        FillList(*sub, name.c_str(), counter, level + 1);
        item->SetSubList(sub);
    }
    list.LayOutItems();
}

GuiCheckTreeEntry* OsFileDialog::FindIn(GuiCheckTree* list, const char* name) {
    if (list == nullptr || name == nullptr) return nullptr;
    for (GuiObject* o = list->FirstChild(); o != nullptr; o = o->NextSibling())
        if (GuiCheckTreeEntry* e = AsEntry(o); e != nullptr && std::strcmp(e->Name(), name) == 0) return e;
    return nullptr;
}

GuiCheckTreeEntry* OsFileDialog::FindFolderEntry(const char* name) const {
    if (tree_ == nullptr || name == nullptr || *name == 0) return nullptr;
    GuiCheckTreeEntry* found = nullptr;
    // The top level and the lists of open folders.
    for (GuiObject* o = tree_->FirstChild(); o != nullptr && found == nullptr; o = o->NextSibling()) {
        GuiCheckTreeEntry* e = AsEntry(o);
        if (e == nullptr) continue;
        if (e->IsFolder() && std::strcmp(e->Name(), name) == 0) found = e;
        if (found == nullptr && e->IsOpen() && e->IsFolder())
            if (GuiCheckTreeEntry* inner = FindIn(e->SubList(), name); inner != nullptr && inner->IsFolder())
                found = inner;
    }
    return found;
}

GuiCheckTreeEntry* OsFileDialog::EntryWithId(std::uint16_t id) const {
    GuiCheckTreeEntry* found = nullptr;
    if (tree_ != nullptr)
        ForEachEntry(*tree_, [&](GuiCheckTreeEntry& e) {
            if (found == nullptr && e.Id() == id) found = &e;
        });
    return found;
}

void OsFileDialog::FocusEntry(GuiCheckTreeEntry* entry) {
    if (entry == nullptr) return;
    if (GuiCheckTreeEntry* folder = entry->OwningFolder(); folder != nullptr && !folder->IsOpen())
        folder->SetOpen(true);
    tree_->MoveTo(entry);
}

void OsFileDialog::FocusName() {
    if (GuiPresentationManager* pm = GuiGetPresentationManager(); pm != nullptr && IsShown())
        pm->MoveFocusTo(nameField_);
    SetFocusTarget(nameField_);
}

void OsFileDialog::Refill() {
    counter_ = kFirstEntryId;
    GuiCheckTreeRemoveAll(*tree_);
    FillList(*tree_, root_.Text(), counter_, 0);
    GuiCheckTreeEntry* folder = FindFolderEntry(GetShownFolder().Text());
    if (folder == nullptr) folder = FindFolderEntry("main");
    if (folder != nullptr && folder->IsFolder()) {
        folder->SetOpen(true);
        if (GuiCheckTreeEntry* item = FindIn(folder->SubList(), GetShownName().Text())) FocusEntry(item);
    }
    PostRedraw();
    tree_->Repaint();
    UpdateNames();
}

void OsFileDialog::RedrawAll() {
    if (!IsShown()) return;
    if (GuiScreen* s = GuiGetScreen()) s->Invalidate(frame_);
    Draw();
}

// ---- the names ----

void OsFileDialog::SelectEntry(GuiCheckTreeEntry* entry) {
    if (entry == nullptr) return;
    if (entry->IsFolder()) {
        SetFolder(entry->Name());
    } else {
        SetName(entry->Name());
        GuiCheckTreeEntry* folder = entry->OwningFolder();
        SetFolder(folder != nullptr ? folder->Name() : "");
    }
    ShowNames();
}

void OsFileDialog::SyncFolder() {
    if (FindFolderEntry(GetShownFolder().Text()) != nullptr) return;
    GuiCheckTreeEntry* first = tree_->FirstEntry();
    if (first == nullptr) {
        SetFolder("main");
    } else if (first->IsFolder()) {
        SetFolder(first->Name());
    } else {
        GuiCheckTreeEntry* folder = first->OwningFolder();
        SetFolder(folder != nullptr ? folder->Name() : root_.Text());
    }
}

void OsFileDialog::UpdateNames() {
    SyncFolder();
    if (tree_->RootCurrent() == nullptr) SetName("");
    if (GetFolder().ByteLength() == 0) SetFolder("main");
    ShowNames();
}

void OsFileDialog::ShowNames() {
    nameField_->SetText(GetShownName().Text());
    GuiRepaint(nameField_);
    if (ownBar_ != nullptr) {
        std::string dir = "Dir:";
        dir += GetShownFolder().Text();
        ownBar_->SetFieldText(2, dir.c_str());
    }
}

void OsFileDialog::ExpandFocusedFolder() {
    GuiCheckTreeEntry* current = tree_->RootCurrent();
    if (current != nullptr && current->IsFolder() && !current->IsOpen()) current->SetOpen(true);
}

void OsFileDialog::FocusShownName() {
    if (GuiCheckTreeEntry* entry = FindIn(FindFolderEntry(GetShownFolder().Text()) != nullptr
                                              ? FindFolderEntry(GetShownFolder().Text())->SubList()
                                              : tree_,
                                          GetShownName().Text()))
        if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(entry);
}

// ---- Open and Save ----

bool OsFileDialog::ConfirmOverwrite(bool save) {
    const char* typed = nameField_->Text();
    if (typed == nullptr || *typed == 0) return false;
    SetName(typed);
    device_->SetName(GetName().Text());
    device_->SetFolder(GetFolder().Text());
    if (const std::int32_t code = device_->CompareNames()) {
        device_->SetHandle(code);
        ShowDeviceError(OsFileMessage(OsFileText::kError));
        return false;
    }
    const bool exists = device_->Exists() != 0;
    if (!save) {
        if (exists) return true;
        OsMessageBox(OsFileMessage(OsFileText::kError), OsFileMessage(OsFileText::kNotFound), true);
        return false;
    }
    if (!exists) return true;
    GuiCheckTreeEntry* folder = FindFolderEntry(GetShownFolder().Text());
    if (folder != nullptr && folder->IsOpen()) {
        GuiCheckTreeEntry* item = FindIn(folder->SubList(), GetShownName().Text());
        if (item == nullptr) {
            // The tree lists only the dialog's type: the name is taken by another.
            OsMessageBox(OsFileMessage(OsFileText::kError), OsFileMessage(OsFileText::kOtherType), true);
            return false;
        }
        if (item->IsLockMarked()) {
            OsMessageBox(OsFileMessage(OsFileText::kError), OsFileMessage(OsFileText::kLocked), true);
            return false;
        }
    }
    const std::uint16_t answer = OsConfirmBox(typed, OsFileMessage(OsFileText::kOverwrite));
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) GuiRunModalLoop(queue);
    return answer == GuiButtonId::kOk;
}

void OsFileDialog::ShowDeviceError(const char* title) {
    std::string text;
    device_->GetErrorText(text);
    OsMessageBox(title, text.c_str(), true);
}

void OsFileDialog::GoToMain() {
    SetName("");
    SetFolder("main");
    const MbString saved = root_;
    root_ = MbString("");
    Refill();
    root_ = saved;
    if (GuiCheckTreeEntry* main = FindFolderEntry("main")) tree_->MoveTo(main);
    SetName("");
    SetFolder("main");
    UpdateNames();
}

// ---- messages ----

std::uint16_t OsFileDialog::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kShow: {
            Refill();
            FocusName();
            const std::uint16_t answer = OsDialog::Message(m);
            // EXE and ESC act only as the dialog's own keys say.
            Keys() = GuiDialogKeys();
            RedrawAll();
            return answer;
        }
        case GuiMsg::kGainFocus: {
            const std::uint16_t answer = OsDialog::Message(m);
            FocusShownName();
            return answer;
        }
        case GuiMsg::kParentResized:
            Resize(DialogFrame(OsFileDialogMode::kSave));
            return 0;
        case GuiMsg::kKey:
            switch (m.data) {
                case Key::kEsc: {
                    GuiMessage cancel;
                    cancel.type = Msg::kCancel;
                    cancel.target = this;
                    cancel.data = GuiButtonId::kCancel;
                    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->Push(cancel);
                    return 0;
                }
                case Key::kDel:
                case Key::kDelete:
                    DeleteItems();
                    return 0;
                case Key::kExe:
                case Key::kDown:
                    FocusName();
                    return 0;
                default:
                    return 0;
            }
        case Msg::kKeypadClear:
            DeleteItems();
            return 0;
        case Msg::kCurrentChanged:
            SelectEntry(EntryWithId(m.data));
            wrap_ = 0;
            return 0;
        case Msg::kNameUp:
            if (tree_->GoLast())
                if (GuiCheckTreeEntry* last = tree_->RootCurrent())
                    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(last);
            return 0;
        case Msg::kNameEnter:
            m.type = mode_ == OsFileDialogMode::kSave ? Msg::kSave : Msg::kOpen;
            if (!ConfirmOverwrite(mode_ == OsFileDialogMode::kSave)) {
                ExpandFocusedFolder();
                return 0;
            }
            m.data = mode_ == OsFileDialogMode::kSave ? GuiButtonId::kYes : GuiButtonId::kOk;
            return OsDialog::Message(m);
        case Command(OsFileCommand::kGoToMain):
            GoToMain();
            return 0;
        case Command(OsFileCommand::kDelete):
            DeleteItems();
            return 0;
        case Command(OsFileCommand::kRename):
            RenameItem();
            RedrawAll();
            return 0;
        case Command(OsFileCommand::kMove):
            MoveItems();
            RedrawAll();
            return 0;
        case Command(OsFileCommand::kSearch):
            Search();
            return 0;
        case Command(OsFileCommand::kSearchNext):
            SearchNext();
            return 0;
        case Command(OsFileCommand::kCreateFolder):
            AddNewFolder();
            RedrawAll();
            return 0;
        case Command(OsFileCommand::kLock):
        case Command(OsFileCommand::kUnlock):
            LockItems(m.type == Command(OsFileCommand::kLock));
            return 0;
        case Msg::kKeyboardNotice: {
            GuiRect r = m.PayloadRect();
            r.top = 0;
            if (GuiScreen* s = GuiGetScreen())
                if (GuiPresentationManager* pm = GuiGetPresentationManager()) s->Invalidate(pm->Frame());
            Resize(r);
            if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->Draw();
            return 0;
        }
        case Msg::kOpen:
        case Msg::kSave:
            if (!ConfirmOverwrite(m.type == Msg::kSave)) {
                ExpandFocusedFolder();
                return 0;
            }
            return OsDialog::Message(m);
        default:
            return OsDialog::Message(m);
    }
}

}  // namespace tl
