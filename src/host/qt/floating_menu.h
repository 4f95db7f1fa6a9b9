// The floating menu window: the resizable LCD window's main menu in a small
// tool window of its own, owned by it. Its commands go to the resizable
// window while the handheld takes input; it remembers its place.
#pragma once

#include <QWidget>

#include "host/qt/host_frame.h"

class QMenuBar;

namespace tl {

class CFloatingMenuFrame final : public QWidget, public HostCommandTarget {
public:
    explicit CFloatingMenuFrame(CHostFrame* owner);
    // Stores the window's placement.
    ~CFloatingMenuFrame() override;

    QMenuBar* MenuBar() const { return bar_; }
    bool OnCommand(std::uint32_t id) override;
    void UpdateCommand(std::uint32_t id, HostCommandUi& ui) override;
    // The keyboard's way into the menu: the first menu opens.
    void OpenMenuBar();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Hides and shows with its owner: while the owner is hidden (the
    // Exchange window runs) no menu of it stands over other windows.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CHostFrame* owner_;
    QMenuBar* bar_;
};

}  // namespace tl
