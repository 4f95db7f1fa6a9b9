#include "os/dialogs/kit/gui_check_tree.h"

#include <cctype>
#include <cstring>

#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

constexpr uint16_t kClearedStatus = GuiStatus::kHasViewports | GuiStatus::kWindow;

int FontHeight() {
    const GuiFont* font = GuiGetFont(kGuiCheckTreeFont);
    return font != nullptr ? font->height : 8;
}

int WideCharWidth() {
    return GuiTextWidth("W", kGuiCheckTreeFont);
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

GuiCheckTreeEntry::GuiCheckTreeEntry(const char* name, uint16_t id, uint16_t style)
    : GuiObject(GuiRect(0, 0, 0, 0), id, uint16_t(style | GuiCheckTreeMark::kLocked)) {
    type_ = GuiType::kCheckTreeEntry;
    RemoveStatus(kClearedStatus);
    label_ = GuiPrompt::GuiPromptAt(0, 0, name, 0,
                                    GuiPromptStyle::kOwnText | GuiPromptStyle::kTextLeft,
                                    GuiGetFont(kGuiCheckTreeFont));
    GuiObject::Add(label_, false);
    const int width = GuiTextWidth(name, kGuiCheckTreeFont) + 2;
    GuiObject::Resize(GuiRect(0, 0, width, FontHeight() - 1));
}

GuiCheckTreeEntry::~GuiCheckTreeEntry() {
    if (subList_ != nullptr && subList_->Parent() != this) delete subList_;
}

int GuiCheckTreeEntry::Indent(int depth) {
    return depth * WideCharWidth() + 2;
}

int GuiCheckTreeEntry::MarkerLeft() const {
    return frame_.left + (depth_ + 1) * WideCharWidth() + 4;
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
    Mark(GuiCheckTreeMark::kCurrent, false);
    // An empty folder changes nothing but its mark.
    if (subList_ == nullptr || subList_->IsEmpty()) return;
    FitToSubList();
    if (GuiCheckTree* list = List()) list->Relayout();
}

void GuiCheckTreeEntry::FitToSubList() {
    const GuiRect label = LabelRect();
    int bottom = label.bottom;
    const bool show = IsOpen() && subList_ != nullptr && !subList_->IsEmpty();
    if (subList_ != nullptr) {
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
    if (message.type == 6 && parent_ != nullptr) return parent_->Message(message);
    return GuiItemList::Message(message);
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
    int y = frame_.top;
    for (GuiObject* o = firstChild_; o != nullptr; o = o->NextSibling()) {
        GuiCheckTreeEntry* entry = AsEntry(o);
        // A closed folder's list is out of the tree, its entries not shown,
        // yet laid out for when it opens.
        if (entry == nullptr) continue;
        entry->ShiftAll(0, y - entry->Frame().top);
        y = entry->Frame().bottom + 1;
    }
    // Ends one pixel below the last entry; an empty list is one pixel high.
    GuiObject::Resize(GuiRect(frame_.left, frame_.top, frame_.right, y > frame_.top ? y : frame_.top));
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
    if (GuiCheckTreeEntry* old = root->Current(); old != nullptr && old != entry)
        old->SetCurrent(false);
    entry->SetCurrent(true);
    if (GuiCheckTree* list = entry->List()) {
        list->current_ = entry;
        list->ScrollCurrentIntoView(false);
    }
    return true;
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
    if (folder != nullptr) folder->SetOpen(folder->IsOpen());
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

GuiCheckTreeEntry* GuiCheckTreeCount::CurrentEntry() {
    Run();
    return current_;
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
