// The common part of the host's top-level frames (the calculator window, the
// zoomed LCD window and the resizable LCD window): creation placement, the
// first showing, the commands every frame handles, the context menu and the
// frame size a view's zoom asks for.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

#include "documents/settings_store.h"

class QMenu;
class QWidget;

namespace tl {

class CLcdViewBase;
class HostLcdTarget;

// What a menu item shows: the update handlers fill it in.
struct HostCommandUi {
    bool handled = false;  // some handler owns the command; else the item is disabled
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    bool visible = true;
    QString text;  // empty: the menu's own text
};

// Where a menu's commands go.
class HostCommandTarget {
public:
    virtual ~HostCommandTarget() = default;
    // False when nobody handles the id.
    virtual bool OnCommand(std::uint32_t id) = 0;
    virtual void UpdateCommand(std::uint32_t id, HostCommandUi& ui) = 0;
};

class CHostFrame : public HostCommandTarget {
public:
    explicit CHostFrame(QWidget* self);
    virtual ~CHostFrame();
    CHostFrame(const CHostFrame&) = delete;
    CHostFrame& operator=(const CHostFrame&) = delete;

    QWidget* Widget() const { return self_; }
    // The frame's LCD view.
    virtual CLcdViewBase* ActiveView() const = 0;
    // Every LCD view the frame shows, the frame's own first.
    virtual std::vector<HostLcdTarget*> LcdViews() const;

    // The view's first update: zoom and windows from the settings.
    virtual void LoadHostFrame();
    // The first showing places the frame; later ones only show it.
    void ShowFrame();
    // The frame's context menu, made for it (the caller owns it).
    virtual QMenu* LoadContextMenu() = 0;
    // The frame's client rectangle for a new zoom, from the old one; only its
    // size is applied (an empty one: the frame keeps its size).
    virtual QRect GetZoomedRect(int newZoom, int oldZoom) = 0;
    // Gives the frame that client size where it stands.
    virtual void ResizeClient(QSize size);
    // Shows or closes the side pane; only the resizable window has one.
    virtual void ToggleSidePane() {}
    // The title shown for the document's title.
    virtual QString TitleFor(const QString& documentTitle) const { return documentTitle; }
    // A line about the document (why it is not saved), empty for none, and
    // the whole story: the short line in the status line where the frame
    // has one, the whole as a tool tip.
    virtual void ShowStatus(const QString& text, const QString& detail);

    // Commands: the frame's own, then its view's, then the document's and the
    // handheld's. False when nobody handles the id.
    bool OnCommand(std::uint32_t id) override;
    void UpdateCommand(std::uint32_t id, HostCommandUi& ui) override;

    // The context menu at a global position; nothing while the left button
    // is down or the handheld does not take input.
    void ShowContextMenu(const QPoint& globalPos);

    // The always-on-top setting applied to the frame's window flags.
    void ApplyAlwaysOnTop(bool on);

protected:
    virtual void ShowFirstTime();
    // Stores the frame's class name as the one to look for at a second start.
    virtual void SaveClassName(const char* name);
    // Gives the new frame its size and returns the position it asks for
    // (kCwUseDefault: where the system puts it).
    virtual HostPoint InitCreatePlacement() = 0;
    // What every frame does before it is first shown: the always-on-top
    // setting, then the frame at the position InitCreatePlacement asks for,
    // kept on the screen.
    void PlaceOnCreate();

private:
    QWidget* self_;
    bool firstShow_ = true;
};

// The application's main frame (the calculator or the resizable window), or null.
CHostFrame* HostMainFrame();
void HostSetMainFrame(CHostFrame* frame);

// A Qt rectangle as a host rectangle (right and bottom exclusive), and back.
HostRect HostRectOf(const QRect& r);
QRect QRectOf(const HostRect& r);

// The work areas of the screens, for placing windows.
std::vector<HostRect> HostScreenWorkAreas();

// Moves a top-level window that reaches past an edge of its nearest work
// area back inside it, as far as its size allows (the top-left corner wins).
void HostKeepWindowInWorkArea(QWidget* window);

// Moves a top-level window that lies wholly off the screens back onto the
// nearest one, keeping its size.
void HostFitWindowOnScreen(QWidget* window);
// After a change of the screens: the main frame, the zoomed LCD window, the
// pop-up keypad and the floating menu window.
void HostRefitWindows();

}  // namespace tl
