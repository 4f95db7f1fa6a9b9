#include "os/dialogs/kit/gui_check_tree.h"

#include <cctype>
#include <cstring>

#include "base/mb_string.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_widget_paint.h"
#include "os/dialogs/kit/gui_row_picture.h"

namespace tl {

namespace {

constexpr uint16_t kClearedStatus = GuiStatus::kHasViewports | GuiStatus::kWindow;

int FontHeight() {
    const GuiFont* font = GuiGetFont(kGuiCheckTreeFont);
    return font != nullptr ? font->height : 8;
}

namespace Key {
constexpr uint16_t kCheckToggle = 42;  // '*'
constexpr uint16_t kCheck = 43;        // '+'
constexpr uint16_t kUncheck = 45;      // '-'
constexpr uint16_t kFirst = GuiEditKeys::Key::kHome;
constexpr uint16_t kLast = GuiEditKeys::Key::kEnd;
constexpr uint16_t kUp = GuiEditKeys::Key::kUp;
constexpr uint16_t kDown = GuiEditKeys::Key::kDown;
constexpr uint16_t kLeft = GuiEditKeys::Key::kLeft;
constexpr uint16_t kRight = GuiEditKeys::Key::kRight;
}  // namespace Key

constexpr uint8_t kScrollBarType = 7;

// Our own icons at the row's sizes.
const GuiRowPicture& CheckedPicture() {
    static const GuiRowPicture p(8, {"#######.", "#....##.", "#...#.#.", "##.#..#.", "#.#...#.",
                                     "#.....#.", "#######."});
    return p;
}
const GuiRowPicture& PartlyCheckedPicture() {
    static const GuiRowPicture p(8, {"#######.", "#......#", "#.####.#", "#.####.#", "#.####.#",
                                     "#......#", "#######."});
    return p;
}
const GuiRowPicture& EmptyCheckPicture() {
    static const GuiRowPicture p(8, {"#######.", "#......#", "#......#", "#......#", "#......#",
                                     "#......#", "#######."});
    return p;
}
const GuiRowPicture& OpenFolderPicture() {
    static const GuiRowPicture p(7, {"###....", "#..####", "#.#####", "##....#", "##....#",
                                     "#.....#", "#######"});
    return p;
}
const GuiRowPicture& ClosedFolderPicture() {
    static const GuiRowPicture p(7, {"###....", "#..####", "#.....#", "#.....#", "#.....#",
                                     "#.....#", "#######"});
    return p;
}
const GuiRowPicture& LockPicture() {
    static const GuiRowPicture p(7, {"..###..", ".#...#.", ".#...#.", "#######", "#######",
                                     "###.###", "###.###", "#######"});
    return p;
}

GuiCheckTreeEntry* AsEntry(GuiObject* object) {
    return object != nullptr && object->TypeCode() == GuiType::kCheckTreeEntry
               ? static_cast<GuiCheckTreeEntry*>(object)
               : nullptr;
}

GuiCheckTreeEntry* NextEntry(GuiObject* object) {
    for (GuiObject* o = object->NextSibling(); o != nullptr; o = o->NextSibling())
        if (GuiCheckTreeEntry* e = AsEntry(o)) return e;
    return nullptr;
}

bool SameNoCase(const char* a, const char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// ---- entries ----

// The lock mark is off until the owner sets it: the style's bit 3 is the
// lock mark, not a style of the row.
GuiCheckTreeEntry::GuiCheckTreeEntry(const char* name, uint16_t id, uint16_t style)
    : GuiObject(GuiRect(0, 0, 0, 0), id, uint16_t(style & ~GuiCheckTreeMark::kLocked)),
      text_(name != nullptr ? name : "") {
    type_ = GuiType::kCheckTreeEntry;
    RemoveStatus(kClearedStatus);
    const int width = TextLeft() + GuiTextWidth(text_.c_str(), kGuiCheckTreeFont) + 2;
    GuiObject::Resize(GuiRect(0, 0, width, FontHeight() - 1));
}

GuiCheckTreeEntry::~GuiCheckTreeEntry() {
    if (subList_ != nullptr && subList_->Parent() != this) delete subList_;
}

void GuiCheckTreeEntry::SetText(const char* text) {
    text_ = text != nullptr ? text : "";
    GuiRepaint(this);
}

void GuiCheckTreeEntry::Repaint() {
    if (GuiCheckTree* list = List()) {
        list->Root()->Repaint();
        return;
    }
    GuiRepaint(this);
}

void GuiCheckTreeEntry::DrawSelf(GuiScreen& screen) {
    using namespace GuiCheckTreeLayout;
    const GuiPen ink{1, 0, 0};
    GuiPaintRect(screen, this, frame_, 0, 0, 0);
    // A folder whose rows are shown decides its box from them: checked only
    // when it and every row below are; its own mark goes when they are not.
    const GuiRowPicture* box = IsChecked() ? &CheckedPicture() : &EmptyCheckPicture();
    if (subList_ != nullptr && !subList_->IsEmpty()) {
        const int below = SubListState();
        if (!(IsChecked() && below == 1)) {
            SetCheckMark(false);
            box = below != 0 ? &PartlyCheckedPicture() : &EmptyCheckPicture();
        }
    }
    const int textHeight = FontHeight();
    auto iconTop = [&](int height) { return frame_.top + (textHeight - 1) / 2 - height / 2; };
    screen.DrawBitmap(this, CheckLeft(), iconTop(kCheckHeight), box->Bitmap(), 0, kGuiModeCopy);
    const GuiRowPicture* icon = nullptr;
    if (IsFolder())
        icon = IsOpen() ? &OpenFolderPicture() : &ClosedFolderPicture();
    else if (IsLockMarked())
        icon = &LockPicture();
    if (icon != nullptr)
        screen.DrawBitmap(this, IconLeft(), iconTop(icon->Height()), icon->Bitmap(), 0,
                          kGuiModeCopy);
    screen.DrawText(this, TextLeft(), frame_.top, text_.c_str(), ink,
                    GuiGetFont(kGuiCheckTreeFont));
    if (IsCurrent()) {
        GuiRect row = frame_;
        if (subList_ != nullptr && subList_->Parent() == this) row.bottom = int16_t(subList_->Frame().top - 1);
        GuiPaintRect(screen, this, row, 1, 1, 0, kGuiModeXor);
    }
}

void GuiCheckTreeEntry::SetChecked(bool on) {
    SetCheckMark(on);
    if (subList_ != nullptr) {
        GuiCheckTreeCheckAll all(on);
        all.Walk(*subList_);
    }
    GuiRepaint(this);
}

void GuiCheckTreeEntry::MakeCurrent() {
    if (GuiCheckTree* list = List()) list->Root()->MoveTo(this);
}

void GuiCheckTreeEntry::PenDown(uint32_t point) {
    using namespace GuiCheckTreeLayout;
    const int x = GuiPackedX(point);
    const int checkLeft = frame_.left + kIndent * depth_ + 2;
    const int checkRight = frame_.left + kIndent * (depth_ + 1) + 4;
    const int folderRight = frame_.left + kIndent * (depth_ + 1) + 13;
    pen_ = kPenDown;
    if (IsFolder() && x >= checkRight && x < folderRight)
        pen_ |= kPenOnFolder;
    else if ((x >= checkLeft && x < checkRight) || IsCurrent())
        pen_ |= kPenOnCheck;
    if (!IsCurrent()) MakeCurrent();
    if (pen_ & kPenOnCheck)
        ToggleCheck();
    else if (pen_ & kPenOnFolder)
        SetOpen(!IsOpen());
}

uint16_t GuiCheckTreeEntry::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kPenDown:
            PenDown(m.Point());
            return 0;
        case GuiMsg::kPointerEnter:
        case GuiMsg::kPointerLeave:
            if ((pen_ & kPenDown) && (pen_ & kPenOnCheck)) ToggleCheck();
            return 0;
        case GuiMsg::kPenUp:
            if (pen_ & kPenDown) {
                if (pen_ & kPenOnCheck)
                    Notify(IsChecked() ? kGuiCheckTreeCheckedSignal : kGuiCheckTreeUncheckedSignal);
                else if (pen_ & kPenOnFolder)
                    Notify(IsOpen() ? kGuiCheckTreeOpenedSignal : kGuiCheckTreeClosedSignal);
            }
            pen_ = 0;
            return 0;
        case GuiMsg::kKey:
            if (List() != nullptr) return Key(m);
            break;
        case GuiMsg::kClose:
            return parent_ != nullptr ? parent_->Message(m) : 0;
        case 128 + kGuiCheckTreeUncheckedSignal:
        case 128 + kGuiCheckTreeCheckedSignal:
            if (m.source == this || m.source == nullptr) {
                GuiRepaint(this);
                return 0;
            }
            break;
        default:
            break;
    }
    // What the rows of an open folder tell their list goes on up the tree.
    if (m.type >= GuiMsg::kFirstSignal && m.source != this && parent_ != nullptr)
        return parent_->Message(m);
    return GuiObject::Message(m);
}

uint16_t GuiCheckTreeEntry::Key(GuiMessage& m) {
    GuiCheckTree* list = List();
    GuiCheckTree* root = list->Root();
    switch (m.data) {
        case Key::kCheckToggle:
            ToggleCheck();
            Notify(IsChecked() ? kGuiCheckTreeCheckedSignal : kGuiCheckTreeUncheckedSignal);
            return 0;
        case Key::kCheck:
        case Key::kUncheck:
            SetChecked(m.data == Key::kCheck);
            Notify(IsChecked() ? kGuiCheckTreeCheckedSignal : kGuiCheckTreeUncheckedSignal);
            return 0;
        case Key::kFirst: {
            GuiObject* o = root->FirstChild();
            while (o != nullptr && o->TypeCode() == kScrollBarType) o = o->NextSibling();
            root->MoveTo(AsEntry(o));
            return 0;
        }
        case Key::kLast:
            root->GoLast();
            return 0;
        case Key::kUp:
            root->GoUp();
            return 0;
        case Key::kDown:
            if (root->GoDown()) return 0;
            // Past the last row the key belongs to whatever holds the tree.
            if (GuiObject* holder = root->Parent()) return holder->Message(m);
            return 0;
        case Key::kLeft:
            if (IsFolder()) {
                if (IsOpen()) SetOpen(false);
            } else {
                root->GoToFolder();
            }
            return 0;
        case Key::kRight:
            if (IsFolder() && !IsOpen()) SetOpen(true);
            return 0;
        default:
            break;
    }
    return GuiObject::Message(m);
}

GuiCheckTree* GuiCheckTreeEntry::List() const {
    return parent_ != nullptr && parent_->TypeCode() == GuiType::kCheckTree
               ? static_cast<GuiCheckTree*>(parent_)
               : nullptr;
}

GuiCheckTreeEntry* GuiCheckTreeEntry::OwningFolder() const {
    GuiCheckTree* list = List();
    return list != nullptr ? list->OwnerEntry() : nullptr;
}

GuiRect GuiCheckTreeEntry::LabelRect() const {
    return GuiRect(frame_.left, frame_.top, frame_.right, frame_.top + FontHeight() - 1);
}

int GuiCheckTreeEntry::SubListState() const {
    if (subList_ == nullptr) return IsChecked() ? 1 : 0;
    GuiCheckTreeCount count(*subList_);
    return count.State();
}

void GuiCheckTreeEntry::Notify(unsigned n) {
    GuiCheckTree* list = List();
    if (list == nullptr) return;
    GuiMessage message;
    message.type = uint16_t(128 + n);
    message.target = list;
    message.source = this;
    message.data = id_;
    list->Message(message);
}

void GuiCheckTreeEntry::SetCurrent(bool on) {
    Mark(GuiCheckTreeMark::kCurrent, on);
    if (!on) return;
    if (GuiCheckTree* list = List()) list->Root()->SetCurrentEntry(this);
    GuiSetFocus(this);
    Notify(kGuiCheckTreeCurrentSignal);
}

void GuiCheckTreeEntry::SetSubList(GuiCheckTree* list) {
    subList_ = list;
    if (list == nullptr) return;
    list->SetOwnerEntry(this);
    list->LayOutItems();
    FitToSubList();
}

void GuiCheckTreeEntry::SetOpen(bool open) {
    Mark(GuiCheckTreeMark::kOpen, open);
    // An empty folder changes nothing but its mark.
    if (subList_ == nullptr || subList_->IsEmpty()) {
        GuiRepaint(this);
        return;
    }
    FitToSubList();
    if (GuiCheckTree* list = List()) list->Relayout();
    Repaint();
}

void GuiCheckTreeEntry::FitToSubList() {
    const GuiRect label = LabelRect();
    int bottom = label.bottom;
    const bool show = IsOpen() && subList_ != nullptr && !subList_->IsEmpty();
    if (subList_ != nullptr) {
        // The rows below span the folder's row.
        const GuiRect sub = subList_->Frame();
        subList_->ShiftAll(frame_.left - sub.left, 0);
        if (sub.right - sub.left != frame_.right - frame_.left) {
            subList_->GuiObject::Resize(GuiRect(subList_->Frame().left, subList_->Frame().top,
                                                int16_t(subList_->Frame().left + frame_.right - frame_.left),
                                                subList_->Frame().bottom));
            subList_->LayOutItems();
        }
        if (show) {
            subList_->ShiftAll(0, label.bottom + 1 - subList_->Frame().top);
            if (subList_->Parent() != this) GuiObject::Add(subList_, false);
            bottom = subList_->Frame().bottom;
        } else if (subList_->Parent() == this) {
            GuiObject::Remove(subList_, false);
        }
    }
    GuiObject::Resize(GuiRect(frame_.left, frame_.top, frame_.right, bottom));
}

// ---- lists ----

GuiCheckTree::GuiCheckTree(const GuiRect& rect, GuiObject* owner)
    : GuiItemList(rect, 0, 0), owner_(owner) {
    type_ = GuiType::kCheckTree;
    RemoveStatus(kClearedStatus);
}

uint16_t GuiCheckTree::Message(GuiMessage& message) {
    if (message.type == 139 || message.type == 140) {
        Relayout();
        return 1;
    }
    // The rows move the current entry themselves; what they leave belongs to
    // whatever holds the list.
    if (message.type == GuiMsg::kKey) return parent_ != nullptr ? parent_->Message(message) : 0;
    // The rows take the focus themselves: the item group's own choice of a
    // current item stays out of it.
    if (message.type == GuiMsg::kShow) {
        LayOutItems();
        return GuiWindow::Message(message);
    }
    if (message.type == GuiMsg::kGainFocus) return GuiWindow::Message(message);
    if (message.type == 6 && parent_ != nullptr) return parent_->Message(message);
    // The bar moved: the rows follow.
    if (message.type == GuiMsg::kScrollVertical && keepsFrame_) {
        if (ScrollTo(std::int16_t(message.Word0() & 0xFFFF)) && IsShown()) Repaint();
        return 0;
    }
    return GuiItemList::Message(message);
}

int GuiCheckTree::ContentHeight() const {
    int height = 0;
    for (GuiObject* o = firstChild_; o != nullptr; o = o->NextSibling())
        if (const GuiCheckTreeEntry* e = AsEntry(o)) height += e->Frame().bottom - e->Frame().top + 1;
    return height;
}

void GuiCheckTree::VerticalScrollRange(GuiScrollInfo& out) const {
    if (!keepsFrame_) {
        GuiItemList::VerticalScrollRange(out);
        return;
    }
    out.minimum = 0;
    out.maximum = std::int16_t(ContentHeight());
    out.position = std::int16_t(scroll_);
    out.visible = std::int16_t(client_.bottom - client_.top + 1);
    out.step = std::int16_t(FontHeight());
}

bool GuiCheckTree::ScrollTo(int offset) {
    const int room = ContentHeight() - (client_.bottom - client_.top + 1);
    if (offset > room) offset = room;
    if (offset < 0) offset = 0;
    if (offset == scroll_) return false;
    scroll_ = offset;
    LayOutItems();
    return true;
}

void GuiCheckTree::UpdateScrollBar() {
    if (updatingBar_) return;
    updatingBar_ = true;
    // Rows that shrank (a folder closed, entries deleted) pull the view back.
    ScrollTo(scroll_);
    // A bar that comes or goes changes the rows' width.
    if ((scrollMode_ & GuiScrollMode::kAutoVertical) && CheckScrollBars()) {
        ScrollTo(scroll_);
        LayOutItems();
    }
    updatingBar_ = false;
}

GuiCheckTreeEntry* GuiCheckTree::FirstEntry() const {
    for (GuiObject* o = firstChild_; o != nullptr; o = o->NextSibling())
        if (GuiCheckTreeEntry* e = AsEntry(o)) return e;
    return nullptr;
}

GuiCheckTreeEntry* GuiCheckTree::LastEntry() const {
    GuiCheckTreeEntry* last = nullptr;
    for (GuiObject* o = firstChild_; o != nullptr; o = o->NextSibling())
        if (GuiCheckTreeEntry* e = AsEntry(o)) last = e;
    return last;
}

void GuiCheckTree::LayOutItems() {
    int y = keepsFrame_ ? client_.top - scroll_ : frame_.top;
    const int left = keepsFrame_ ? client_.left : frame_.left;
    const int right = keepsFrame_ ? client_.right : frame_.right;
    for (GuiObject* o = firstChild_; o != nullptr; o = o->NextSibling()) {
        GuiCheckTreeEntry* entry = AsEntry(o);
        // A closed folder's list is out of the tree, its entries not shown,
        // yet laid out for when it opens.
        if (entry == nullptr) continue;
        // Every row spans the list.
        const GuiRect f = entry->Frame();
        entry->ShiftAll(left - f.left, y - f.top);
        if (f.right - f.left != right - left) {
            const GuiRect g = entry->Frame();
            entry->GuiObject::Resize(GuiRect(g.left, g.top, int16_t(right), g.bottom));
            entry->FitToSubList();
        }
        y = entry->Frame().bottom + 1;
    }
    if (keepsFrame_) {
        UpdateScrollBar();
        // The rows moved with their old clipping: a row scrolled into view
        // would stay undrawn.
        if (IsShown()) ClipChildren();
        return;
    }
    // Ends one pixel below the last entry; an empty list is one pixel high.
    GuiObject::Resize(GuiRect(frame_.left, frame_.top, frame_.right, y > frame_.top ? y : frame_.top));
}

void GuiCheckTree::ScrollIntoView(const GuiCheckTreeEntry& entry) {
    GuiCheckTree* root = Root();
    if (!root->keepsFrame_) return;
    const GuiRect row = entry.LabelRect();
    const GuiRect& c = root->client_;
    int scroll = root->scroll_;
    if (row.top < c.top)
        scroll -= c.top - row.top;
    else if (row.bottom > c.bottom)
        scroll += row.bottom - c.bottom;
    root->ScrollTo(scroll);
}

void GuiCheckTree::Repaint() {
    GuiRepaint(Root());
}

void GuiCheckTree::Relayout() {
    LayOutItems();
    if (ownerEntry_ == nullptr) return;
    ownerEntry_->FitToSubList();
    if (GuiCheckTree* above = ownerEntry_->List()) above->Relayout();
}

GuiCheckTree* GuiCheckTree::Root() {
    GuiCheckTree* list = this;
    while (list->ownerEntry_ != nullptr && list->ownerEntry_->List() != nullptr)
        list = list->ownerEntry_->List();
    return list;
}

bool GuiCheckTree::MoveTo(GuiCheckTreeEntry* entry) {
    if (entry == nullptr) return false;
    GuiCheckTree* root = Root();
    GuiCheckTreeEntry* old = root->Current();
    if (old != nullptr && old != entry) {
        old->SetCurrent(false);
        GuiRepaint(old);
    }
    if (GuiCheckTree* list = entry->List()) list->current_ = entry;
    const int scroll = root->scroll_;
    root->ScrollIntoView(*entry);
    entry->SetCurrent(true);
    if (scroll != root->scroll_)
        root->Repaint();
    else
        GuiRepaint(entry);
    return true;
}

bool GuiCheckTree::GoUp() {
    GuiCheckTreeEntry* current = RootCurrent();
    GuiCheckTree* root = Root();
    if (current == nullptr) return root->MoveTo(root->FirstEntry());
    GuiCheckTreeEntry* above = nullptr;
    for (GuiObject* o = current->PrevSibling(); o != nullptr && above == nullptr; o = o->PrevSibling())
        above = AsEntry(o);
    if (above == nullptr) return root->MoveTo(current->OwningFolder());
    while (above->IsOpen() && above->IsFolder() && !above->SubList()->IsEmpty())
        above = above->SubList()->LastEntry();
    return root->MoveTo(above);
}

bool GuiCheckTree::GoDown() {
    GuiCheckTreeEntry* current = RootCurrent();
    GuiCheckTree* root = Root();
    if (current == nullptr) return root->MoveTo(root->FirstEntry());
    if (current->IsOpen() && current->IsFolder() && !current->SubList()->IsEmpty())
        return root->MoveTo(current->SubList()->FirstEntry());
    for (GuiCheckTreeEntry* e = current; e != nullptr; e = e->OwningFolder())
        if (GuiCheckTreeEntry* next = NextEntry(e)) return root->MoveTo(next);
    return false;
}

bool GuiCheckTree::GoLast() {
    GuiCheckTreeEntry* last = LastEntry();
    while (last != nullptr && last->IsOpen() && last->IsFolder() && !last->SubList()->IsEmpty())
        last = last->SubList()->LastEntry();
    return Root()->MoveTo(last);
}

bool GuiCheckTree::Up() {
    GuiCheckTreeEntry* current = RootCurrent();
    return current != nullptr && Root()->MoveTo(current->OwningFolder());
}

GuiCheckTreeEntry* GuiCheckTree::Find(const char* name, bool deep, bool ignoreCase) const {
    const std::size_t length = name != nullptr ? std::strlen(name) : 0;
    if (length == 0) return nullptr;
    for (GuiObject* o = firstChild_; o != nullptr; o = o->NextSibling()) {
        GuiCheckTreeEntry* entry = AsEntry(o);
        if (entry == nullptr) continue;
        const char* text = entry->Name();
        if (std::strlen(text) == length &&
            (ignoreCase ? SameNoCase(text, name, length) : std::memcmp(text, name, length) == 0))
            return entry;
        if (deep && entry->IsFolder() && !entry->SubList()->IsEmpty())
            if (GuiCheckTreeEntry* found = entry->SubList()->Find(name, deep, ignoreCase))
                return found;
    }
    return nullptr;
}

// ---- walkers ----

bool GuiCheckTreeWalker::Walk(GuiCheckTree& list) {
    bool result = true;
    GuiCheckTreeEntry* entry = list.FirstEntry();
    while (entry != nullptr) {
        // The visit may take the entry out of the tree.
        GuiCheckTreeEntry* next = NextEntry(entry);
        if (GuiCheckTree* sub = entry->SubList()) result = VisitList(*sub) && result;
        result = VisitEntry(*entry) && result;
        entry = next;
    }
    return result;
}

bool GuiCheckTreePathWalker::VisitList(GuiCheckTree& list) {
    GuiCheckTreeEntry* folder = list.OwnerEntry();
    const std::string saved = path_;
    if (folder != nullptr) {
        if (!path_.empty()) path_ += '\\';
        path_ += folder->Name();
    }
    const bool result = Walk(list);
    path_ = saved;
    list.LayOutItems();
    if (folder != nullptr) {
        folder->FitToSubList();
        if (GuiCheckTree* above = folder->List()) above->LayOutItems();
    }
    return result;
}

bool GuiCheckTreeCount::VisitEntry(GuiCheckTreeEntry& entry) {
    if (current_ == nullptr && entry.IsCurrent()) current_ = &entry;
    if (entry.IsChecked() && !entry.IsFolder()) checkedItem_ = true;
    const int state = entry.IsChecked() ? 1 : 0;
    if (state_ == -2)
        state_ = state;
    else if (state_ != state)
        state_ = -1;
    return true;
}

void GuiCheckTreeCount::Run() {
    if (done_) return;
    Walk(list_);
    done_ = true;
}

int GuiCheckTreeCount::State() {
    Run();
    return state_ == -2 ? 0 : state_;
}

bool GuiCheckTreeCount::CheckedItem() {
    Run();
    return checkedItem_;
}

bool GuiCheckTreeDelete::VisitEntry(GuiCheckTreeEntry& entry) {
    if (!entry.IsChecked() && !(currentToo_ && entry.IsCurrent())) return true;
    bool done;
    if (entry.IsFolder()) {
        const std::string own = Path().empty() ? entry.Name() : Path() + "\\" + entry.Name();
        done = remove_("", own);
    } else {
        done = remove_(entry.Name(), Path());
    }
    if (!done) return false;
    GuiCheckTree* list = entry.List();
    if (list != nullptr) {
        GuiCheckTree* root = list->Root();
        if (root->Current() == &entry) root->SetCurrentEntry(nullptr);
        list->GuiObject::Remove(&entry, false);
    }
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->PurgeObject(&entry);
    delete &entry;
    return true;
}

bool GuiCheckTreeCheckAll::VisitEntry(GuiCheckTreeEntry& entry) {
    entry.SetCheckMark(on_);
    return true;
}

GuiCheckTreeSearch::GuiCheckTreeSearch(GuiCheckTree& tree, GuiCheckTreeEntry* start,
                                       const char* text)
    : start_(start), passed_(start == nullptr) {
    MbString lower(text != nullptr ? text : "");
    lower.ToLower();
    text_ = lower.Text();
    Visit(tree);
}

bool GuiCheckTreeSearch::Visit(GuiCheckTree& list) {
    for (GuiCheckTreeEntry* e = list.FirstEntry(); e != nullptr; e = NextEntry(e)) {
        if (passed_) {
            MbString name(e->Name());
            name.ToLower();
            if (GuiFindText(name.Text(), text_.c_str()) >= 0) {
                found_ = e;
                return true;
            }
        } else if (e == start_) {
            passed_ = true;
        }
        if (e->SubList() != nullptr && Visit(*e->SubList())) return true;
    }
    return false;
}

int GuiFindText(const char* text, const char* part) {
    if (text == nullptr || *text == 0) return -1;
    const char* found = std::strstr(text, part != nullptr ? part : "");
    return found != nullptr ? int(found - text) : -1;
}

void GuiCheckTreeRemoveAll(GuiCheckTree& list) {
    list.Root()->SetCurrentEntry(nullptr);
    while (GuiCheckTreeEntry* entry = list.FirstEntry()) {
        list.GuiObject::Remove(entry, false);
        if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->PurgeObject(entry);
        delete entry;
    }
    list.LayOutItems();
}

// ---- names ----

bool NfoNamePrefix(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool NfoNamePrefixNoCase(const char* text, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    return std::strlen(text) >= n && SameNoCase(text, prefix, n);
}

int NfoFindNoCase(const char* text, const char* part) {
    const std::size_t n = std::strlen(part);
    const std::size_t length = std::strlen(text);
    for (std::size_t i = 0; i + n <= length; ++i)
        if (SameNoCase(text + i, part, n)) return int(i);
    return -1;
}

}  // namespace tl
