// The skin of a skinned LCD view: its picture, the pressed keypad, and the
// key and icon windows laid exactly over the picture's keys. A key window
// sets its key's byte in the key-state table and sends its command to the
// view; the views draw every key image, the windows themselves paint nothing.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <vector>

#include "host/qt/keypad_tables.h"

namespace tl {

class KeypadSkin;

// What a skin needs of its view.
class KeypadSkinOwner {
public:
    virtual ~KeypadSkinOwner() = default;
    virtual QWidget* Widget() = 0;
    // A key window's command (WM_COMMAND with the window as control).
    virtual void OnKeyCommand(uint32_t commandId) = 0;
};

class CKeyButton final : public QWidget {
public:
    static constexpr int kFirstDelayMs = 1000;
    static constexpr int kRepeatMs = 250;

    CKeyButton(const KeyButtonDesc* desc, KeypadSkin* skin, QWidget* parent);
    ~CKeyButton() override;

    const KeyButtonDesc& Desc() const { return *desc_; }
    bool Inside() const { return inside_; }
    // The press ends without a release (the grab went elsewhere).
    void CaptureLost();

protected:
    void paintEvent(QPaintEvent*) override {}
    void mousePressEvent(QMouseEvent* event) override;
    // The second click of a double click is no press.
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void StopTimers();
    void StartFirstDelay();
    void Fire(int which);

    const KeyButtonDesc* desc_;
    KeypadSkin* skin_;
    int timer1_ = 0;
    int timer2_ = 0;
    bool inside_ = false;
    bool pressed_ = false;
};

class CKeyStatic final : public QWidget {
public:
    CKeyStatic(const KeyButtonDesc* desc, KeypadSkin* skin, QWidget* parent);
    const KeyButtonDesc& Desc() const { return *desc_; }

protected:
    void paintEvent(QPaintEvent*) override {}
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const KeyButtonDesc* desc_;
    KeypadSkin* skin_;
};

class KeypadSkin {
public:
    // A skin bitmap (132 or 166), its zoom, and its tables (empty: none).
    KeypadSkin(int skinId, int zoom, std::span<const KeyButtonDesc> keys,
               std::span<const KeyButtonDesc> icons);
    ~KeypadSkin();

    void CreateKeyWindows(KeypadSkinOwner* owner);
    // Moves every window to its rectangle at the zoom.
    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }

    // The skin at the zoom over the whole client area, then the keys held
    // pressed.
    void DrawSkin(QPainter& painter) const;
    // Mark a key pressed or released and repaint it; false when the command
    // has no pressed image.
    bool DrawKeyPressed(uint32_t commandId);
    bool DrawKeyReleased(uint32_t commandId);
    // The view rectangle a command's pressed image covers at the zoom.
    QRect PressedRect(uint32_t commandId) const;

    // The window shape: the skin without its green, at the zoom (the zoomed
    // LCD skin, already drawn at twice the size, at half the zoom).
    QRegion WindowRegion() const;

    const QImage& SkinBitmap() const { return skin_; }
    QSize Size() const { return SizeAt(zoom_); }
    QSize SizeAt(int zoom) const {
        return QSize(skin_.width() * zoom / base_, skin_.height() * zoom / base_);
    }
    KeypadSkinOwner* Owner() const { return owner_; }
    const std::vector<CKeyButton*>& KeyWindows() const { return keyWindows_; }
    const std::vector<CKeyStatic*>& IconWindows() const { return iconWindows_; }
    // The key window at a view point: the earlier table entry where
    // rectangles overlap.
    CKeyButton* KeyWindowAt(const QPoint& point) const;

    // Dragging the frame by its skin: the press begins it and the view takes
    // the mouse; each move puts the frame where the pointer's travel since
    // the press takes it; the release leaves it there and lets the mouse go.
    // Track and End answer true when a drag was going on (and the view still
    // held the mouse) and they took the event. Points are global.
    void BeginFrameDrag(QWidget* frame, QWidget* view, const QPoint& globalPoint);
    bool TrackFrameDrag(const QPoint& globalPoint);
    bool EndFrameDrag(const QPoint& globalPoint);

private:
    struct FrameDrag {
        QWidget* frame = nullptr;
        QWidget* view = nullptr;  // holds the mouse while the drag goes on
        bool active = false;
        QPoint start;   // the pointer at the press
        QPoint origin;  // the frame's top-left corner then
    };
    bool DragHolds() const;
    // Puts the frame where the pointer's travel takes it.
    void DragFrameTo(const QPoint& globalPoint);

    QImage skin_;
    QImage pressed_;
    int zoom_;
    int base_;  // the zoom the bitmap is drawn at
    std::vector<KeyButtonDesc> keys_;
    std::vector<KeyButtonDesc> icons_;
    KeypadSkinOwner* owner_ = nullptr;
    std::vector<CKeyButton*> keyWindows_;
    std::vector<CKeyStatic*> iconWindows_;
    std::set<uint32_t> down_;  // commands drawn pressed
    FrameDrag drag_;
};

// Called for each top-level window after a frame was dragged: repaints the
// window when the frame owns it and their rectangles meet.
void HostRedrawOwnedWindowsProc(QWidget* window, QWidget* frame);

}  // namespace tl
