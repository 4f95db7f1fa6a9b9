// The Transfer and Show assistant: a small tool window that, while open,
// copies every handheld connected over USB into a virtual handheld document
// of its own in the home folder's "Transfer and Show" folder and opens that
// document in the virtual handheld. Closing it brings back the document
// that was open before. The work goes through the Exchange document of the
// start-up's hooks.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "host/qt/frame_geometry.h"

namespace tl {

class HostTransferEvent;
class HostTransferSession;
struct HostCommandUi;

inline constexpr char kTransferAndShowFolder[] = "Transfer and Show";
inline constexpr char kTransferAndShowCaption[] = "Transfer and Show Assistant";
inline constexpr std::uint32_t kTransferAndShowCommand = 33057;

class CTransferAndShowFrame final : public QWidget {
public:
    // Use HostOpenTransferAndShow.
    CTransferAndShowFrame(QWidget* owner, std::unique_ptr<HostTransferSession> session);
    // Reopens the previous document (or remembers it for the next assistant)
    // and gives the Exchange its usual view of the running document back.
    ~CTransferAndShowFrame() override;

    // One connected handheld: its data becomes the folder's document of its
    // name, which the handheld then opens. Only the event is ended while
    // another transfer runs.
    void TransferAndShowOnEvent(HostTransferEvent& event);

    const std::string& RestorePath() const { return restorePath_; }
    bool Idle() const { return idle_ != 0; }
    // Cleared by a window-kind switch: the path is kept for the next
    // assistant rather than reopened.
    void SetRestoreOnClose(bool on) { restoreOnClose_ = on ? 1 : 0; }
    HostTransferSession& Session() { return *session_; }

private:
    std::string restorePath_;
    std::unique_ptr<HostTransferSession> session_;
    std::int32_t idle_ = 1;
    std::int32_t restoreOnClose_ = 1;
};

// Makes the assistant for the owner frame; null without the Exchange
// document's hook. Shown by the caller.
CTransferAndShowFrame* HostOpenTransferAndShow(QWidget* owner);
// The open assistant, or null.
CTransferAndShowFrame* HostTransferAndShowWindow();
// The path that the next assistant restores on closing (empty normally).
const std::string& HostTransferAndShowRememberedPath();
// No assistant and nothing remembered (tests).
void HostResetTransferAndShow();

// Where the assistant goes beside the anchor window: 5 pixels right of it
// and vertically centred on it; an anchor too near the desktop's right edge
// moves left (keeping its size) so that the assistant fits.
struct HostAssistantPlacement {
    int anchorLeft = 0;  // the anchor's new left edge
    HostPoint assistant;
};
HostAssistantPlacement HostPlaceAssistant(const HostRect& anchor, HostSize assistant, const HostRect& desktop);

// The "&Transfer and Show" command of the frames, and its update handler.
void HostTransferAndShowCommand(QWidget* frame);
void HostTransferAndShowUpdate(HostCommandUi& ui);

// For a window-kind switch: an open assistant keeps its restore path for
// the next one and closes; true when one was open.
bool HostCloseTransferAndShowForSwitch();

}  // namespace tl
