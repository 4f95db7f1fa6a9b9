// OsAppView: the base of the application windows (views). A view belongs to
// one running application, may show a document, and lends the application an
// icon panel, a menu bar and a bottom bar while it is the active window.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/ref_counted.h"
#include "base/stored_collection.h"
#include "gui/gui_menu_table.h"
#include "gui/gui_window.h"
#include "os/os_window_ref.h"

namespace tl {

class GuiBottomBar;
class GuiMenuBar;
class OsAppToolPanel;
class OsApplication;
class OsRtfWriter;

namespace OsMsg {
constexpr uint16_t kKeyboardState = 3844;
constexpr uint16_t kCloseWindow = 3845;
constexpr uint16_t kActivateInputHandler = 3846;
constexpr uint16_t kMayClose = 3881;
constexpr uint16_t kPlaced = 3882;
constexpr uint16_t kRemoving = 3883;
constexpr uint16_t kBringMainForward = 3884;
constexpr uint16_t kLowMemory = 3886;
constexpr uint16_t kDocumentChanged = 3887;
constexpr uint16_t kErrorBox = 3888;
constexpr uint16_t kBottomBarText = 3889;
constexpr uint16_t kToPartner = 3914;
constexpr uint16_t kAfterLoop = 3841;
constexpr uint16_t kUnsplit = 3842;
constexpr uint16_t kSplit = 3843;
}  // namespace OsMsg

// Commands of the shared menus.
namespace OsCommand {
constexpr uint16_t kCloseItem = 55;  // the "x" at the menu bar's right end
constexpr uint16_t kKeyboard = 46;
constexpr uint16_t kSettings = 1900;
constexpr uint16_t kSettingsAlternative = 1901;
}  // namespace OsCommand

// The view flags.
namespace OsViewFlag {
constexpr uint8_t kActive = 0x01;
constexpr uint8_t kDependent = 0x02;  // closes when its partner closes
}  // namespace OsViewFlag

// The common window command handler that views, pages and command windows
// pass their other messages to.
uint16_t OsWindowCommand(GuiWindow& window, GuiMessage& message);

class OsAppView : public GuiWindow {
public:
    static constexpr uint16_t kStyle = 2;

    // Takes a reference to the owner window and to the document.
    OsAppView(const GuiRect& rect, OsAppView* owner, StoredCollection* document,
              OsApplication* app);
    ~OsAppView() override;

    uint16_t Message(GuiMessage& message) override;
    void Draw() override;
    // Forgets the remembered focus child when it or an object holding it goes.
    void ChildRemoved(GuiObject* child) override;
    GuiObject* FocusTarget() override;

    // ---- the view's own operations ----
    virtual void PenDown(uint32_t clientPoint) { (void)clientPoint; }
    virtual void PenUp(uint32_t clientPoint) { (void)clientPoint; }
    virtual void PenMove(uint32_t clientPoint) { (void)clientPoint; }
    virtual uint16_t HandleKey(GuiMessage& message) { return GuiWindow::Message(message); }
    // Appends a child to the right of the existing ones.
    virtual void AppendAtRight(GuiObject* object, bool focus);
    // Every choice control (type 83) among the children shows its current
    // index again, within its table.
    virtual void ClampChoices();
    virtual void MarkActive() { flags_ |= OsViewFlag::kActive; }
    virtual void MarkInactive() { flags_ &= uint8_t(~OsViewFlag::kActive); }
    // A query that derived views may answer; views in general answer 0.
    virtual int Query() { return 0; }
    virtual OsAppToolPanel* CreateIconPanel();
    virtual GuiBottomBar* CreateBottomBar();
    virtual void BarsBuilt() {}
    virtual void DocumentChanged() {}
    // Takes the icon panel and the menu bar back from the application and
    // destroys them; the application forgets the view as its input handler's
    // window.
    virtual void ReleaseBars();
    // Called when the view is placed in a slot: icon panel, merged menu bar,
    // bottom bar.
    virtual void BuildBars();
    virtual void SetDocument(StoredCollection* document);
    virtual const GuiMenuTextEntry* CompactMenuDescription() { return nullptr; }
    virtual const GuiMenuEntry* MenuDescription() { return nullptr; }
    // One field of width 100 with id 1.
    virtual void InitBottomBar(GuiBottomBar* bar);
    // A second query that derived views may answer; views in general answer 0.
    virtual int SecondQuery() { return 0; }
    // Writes the page for the Rich Text copy and print; true when written.
    // Views in general have no page to write.
    virtual bool WriteRtf(OsRtfWriter& writer) {
        (void)writer;
        return false;
    }

    // 1 when an edit command was passed on to the edit object with the key.
    uint16_t HandleEditCommands(GuiMessage& message);
    void SetFocusChild(GuiObject* object) { focusChild_ = object; }
    GuiObject* FocusChild() const { return focusChild_; }

    // Menu items by id; nothing without a menu bar or such an item.
    void SetMenuItemText(uint16_t id, const char* text);
    void SetMenuItemState(uint16_t id, bool on);
    void SetMenuItemMark(uint16_t id, bool on);
    void SetMenuItemMark2(uint16_t id, bool on);
    // Style bit 0x400 of the item anywhere in the menu tree; 1 when found.
    int SetMenuItemFlag(uint16_t id, bool on);
    int TapMenuItem(uint16_t id);

    // The icon panel's pages clamp their choices.
    void PanelsChanged();

    StoredCollection* Document() const;
    OsAppView* Owner() const { return owner_.Get(); }
    void SetOwner(OsAppView* owner) { owner_ = owner; }
    OsApplication* App() const { return app_; }
    OsAppToolPanel* IconPanel() const { return iconPanel_; }
    GuiMenuBar* MenuBar() const { return menuBar_; }
    GuiBottomBar* BottomBar() const { return bottomBar_; }
    uint8_t ViewFlags() const { return flags_; }
    void SetDependent(bool on);
    bool IsDependent() const { return (flags_ & OsViewFlag::kDependent) != 0; }
    bool IsActiveView() const { return (flags_ & OsViewFlag::kActive) != 0; }

    // Which purpose a window of a shared type serves (the window factory's
    // variant); the type code itself until one is set.
    int32_t WindowVariant() const { return variant_ ? variant_ : TypeCode(); }
    void SetWindowVariant(int32_t variant) { variant_ = variant; }

    // The use count that OsWindowRef keeps.
    uint16_t UseCount() const { return useCount_; }
    void AddUse() { ++useCount_; }
    // False when this was the last use: the caller destroys the view.
    bool DropUse();

private:
    void EnableCloseItems();
    // The icon panel and the menu bar leave their parent and are deleted.
    void DropBars();

    ObjRef document_;
    OsWindowRef owner_;
    OsAppToolPanel* iconPanel_ = nullptr;
    GuiMenuBar* menuBar_ = nullptr;
    GuiBottomBar* bottomBar_ = nullptr;
    OsApplication* app_;
    GuiObject* focusChild_ = nullptr;
    uint16_t useCount_ = 0;
    uint8_t flags_ = 0;
    int32_t variant_ = 0;
    // Compact submenus converted for the menu bar, which keeps pointers to them.
    std::vector<std::unique_ptr<GuiMenuEntry[]>> convertedMenus_;
};

// The merged menu table of a view: "x" (command 55), the view's own menus,
// the application's, an end record. Converted compact lists live as long as
// the table.
struct OsMergedMenu {
    std::vector<GuiMenuEntry> entries;
    std::vector<std::unique_ptr<GuiMenuEntry[]>> converted;
};
void OsMergeMenus(OsAppView& view, OsApplication& app, OsMergedMenu& out);
// A compact list in the toolkit's form, submenus converted too (kept in out).
const GuiMenuEntry* OsConvertCompactMenu(const GuiMenuTextEntry* list,
                                         std::vector<std::unique_ptr<GuiMenuEntry[]>>& out);

// Every child of type 83 (a choice control) clamps its current index.
void OsClampChoices(GuiObject& window);

// Moves the object by the window's client origin and adds it.
void OsAddAtClientOffset(GuiWindow& window, GuiObject* object, bool focus);
// The smallest rectangle that holds the window frame's top-left point and the
// frames of its children.
GuiRect OsContentRect(const GuiObject& window);
// The first descendant of type 7, depth first.
GuiObject* OsFindVerticalScroller(GuiObject* object);
// Scrolls the window so that the area the object asks for (message 61) is
// visible; 0 for none.
int OsScrollToObject(GuiWindow& window, GuiObject* object);
// The append of views and tool pages: the next object to the right of the
// existing ones, a bitmap button becoming a tool icon.
void OsAppendAtRight(GuiWindow& window, GuiObject* object, bool focus);

// A document bound to the application it was made for. It is stored as a
// sized record: tag 200, the size of what follows the class id (stored plain,
// whatever the packing), the collection, then the document's own data.
class GuiDocumentBase : public StoredCollection {
public:
    static constexpr uint32_t kSizedTag = 200;

    explicit GuiDocumentBase(OsApplication* app) : app_(app) {}
    OsApplication* App() const { return app_; }
    uint32_t Word() const { return word_; }
    void SetWord(uint32_t word) { word_ = word; }

    void WriteTo(DataOutStream& out) override;
    // The document's own data after the collection; nothing in the base.
    virtual void WriteData(DataOutStream& out) { (void)out; }
    uint32_t StoredSize() const { return storedSize_; }

private:
    OsApplication* app_;
    uint32_t word_ = 0;
    uint32_t storedSize_ = 0;
};

// A window whose messages go to the common window command handler.
class OsCommandWindow : public GuiWindow {
public:
    OsCommandWindow(const GuiRect& rect, uint16_t style) : GuiWindow(rect, style) {}
    uint16_t Message(GuiMessage& message) override { return OsWindowCommand(*this, message); }
};

}  // namespace tl
