#include "host/qt/transfer_and_show.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "documents/host_state.h"
#include "host/qt/host_exchange_hooks.h"
#include "host/qt/host_frame.h"
#include "host/qt/host_ui.h"
#include "host/qt/tallimor_document.h"
#include "host/qt/zoom_lcd_frame.h"
#include "documents/settings_store.h"

namespace tl {

namespace {

constexpr int kAssistantGap = 5;

// The assistant's process-wide state.
struct TransferAndShowState {
    CTransferAndShowFrame* open = nullptr;
    std::string rememberedPath;
};

TransferAndShowState& State() {
    // Used only from the user-interface thread.
    static TransferAndShowState* state = new TransferAndShowState;
    return *state;
}

const char* const kSteps[] = {
    "1. Connect a Tallimor via USB to transfer data.",
    "2. Demonstrate student's work.",
    "3. Repeat steps 1-2 until finished.",
    "4. Close the Transfer and Show Assistant to return to your previous work.",
};

constexpr char kWelcome[] =
    "Welcome to the Transfer and Show Assistant.\n\n"
    "While it is open, each Tallimor you connect via USB has all its data copied into a virtual "
    "Tallimor of its own, which is then shown at once.";

// The view's dialog: the group box with the four steps.
void BuildForm(QWidget* frame) {
    auto* outer = new QVBoxLayout(frame);
    auto* group = new QGroupBox("Using Transfer and Show", frame);
    group->setObjectName("group1104");
    auto* steps = new QVBoxLayout(group);
    for (const char* step : kSteps) steps->addWidget(new QLabel(step, group));
    outer->addWidget(group);
}

// The virtual handheld's own image is current again, whatever the
// assistant's document switched to; the Exchange trees show the running
// document again.
void GiveBackRunningDocument() {
    if (HostGlobals().flashStore) HostGlobals().flashStore->ActivateImage();
    HostSetActiveDocumentFlag(1);
}

}  // namespace

CTransferAndShowFrame::CTransferAndShowFrame(QWidget* owner, std::unique_ptr<HostTransferSession> session)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), session_(std::move(session)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTransferAndShowCaption);
    TransferAndShowState& state = State();
    state.open = this;
    const CQTallimorDocument* document = HostGetDocument();
    restorePath_ = !state.rememberedPath.empty() ? state.rememberedPath
                   : document                    ? document->PathName()
                                                 : std::string();
    session_->Listen([this](HostTransferEvent& event) { TransferAndShowOnEvent(event); });
    BuildForm(this);
    adjustSize();
}

CTransferAndShowFrame::~CTransferAndShowFrame() {
    TransferAndShowState& state = State();
    if (restoreOnClose_) {
        CQTallimorDocument* document = HostGetDocument();
        // Linux file systems tell names apart by case, so paths are compared exactly.
        if (document && !restorePath_.empty() && document->PathName() != restorePath_)
            document->OpenForHandheld(restorePath_, false);
        state.rememberedPath.clear();
    } else {
        state.rememberedPath = restorePath_;
    }
    if (state.open == this) state.open = nullptr;
    session_.reset();
    GiveBackRunningDocument();
}

void CTransferAndShowFrame::TransferAndShowOnEvent(HostTransferEvent& event) {
    if (!idle_) {
        event.End();
        return;
    }
    idle_ = 0;
    std::string folder = HostGetHomeFolder();
    if (folder.empty() || !HostEnsureSubfolder(folder, kTransferAndShowFolder)) {
        idle_ = 1;
        event.End();
        return;
    }
    // The session's name never leaves the folder.
    const std::string name = event.DocumentName() + ".vtl";
    const std::string target = folder + "/" + name;
    if (session_->OpenFolder(folder)) {
        session_->DeleteFromFolder(folder, name);
        if (session_->CopyIntoFolder(event, folder))
            if (CQTallimorDocument* document = HostGetDocument()) document->OpenForHandheld(target, false);
    }
    idle_ = 1;
    event.End();
}

CTransferAndShowFrame* HostOpenTransferAndShow(QWidget* owner) {
    const HostExchangeHooks& hooks = HostExchangeHooksOf();
    if (!hooks.makeTransferSession) return nullptr;
    // The assistant's own Exchange document shows no Active Document.
    HostSetActiveDocumentFlag(0);
    std::unique_ptr<HostTransferSession> session;
    try {
        session = hooks.makeTransferSession();
    } catch (...) {
        GiveBackRunningDocument();
        throw;
    }
    if (!session) {
        GiveBackRunningDocument();
        return nullptr;
    }
    return new CTransferAndShowFrame(owner, std::move(session));
}

CTransferAndShowFrame* HostTransferAndShowWindow() {
    return State().open;
}

const std::string& HostTransferAndShowRememberedPath() {
    return State().rememberedPath;
}

void HostResetTransferAndShow() {
    delete State().open;
    State() = TransferAndShowState();
}

HostAssistantPlacement HostPlaceAssistant(const HostRect& anchor, HostSize assistant, const HostRect& desktop) {
    HostAssistantPlacement place;
    place.anchorLeft = anchor.left;
    const int room = assistant.width + 2 * kAssistantGap;
    if (anchor.right + room > desktop.right) {
        place.anchorLeft = desktop.right - room - Width(anchor);
        place.assistant.x = desktop.right - room + kAssistantGap;
    } else {
        place.assistant.x = anchor.right + kAssistantGap;
    }
    place.assistant.y = anchor.top + Height(anchor) / 2 - assistant.height / 2;
    return place;
}

void HostTransferAndShowUpdate(HostCommandUi& ui) {
    ui.handled = true;
    if (!HostExchangeHooksOf().makeTransferSession) {
        ui.enabled = false;
        ui.text = "&Transfer and Show (not available)";
        return;
    }
    ui.enabled = State().open == nullptr;
}

void HostTransferAndShowCommand(QWidget* frame) {
    if (State().open || !HostExchangeHooksOf().makeTransferSession || !frame) return;
    if (State().rememberedPath.empty())
        HostCurrentUi().MessageBox(kWelcome, HostIcon::kInformation, HostButtons::kOk);
    QWidget* owner = frame->window();
    CTransferAndShowFrame* assistant = HostOpenTransferAndShow(owner);
    if (!assistant) return;

    // Shown first, so that its frame has its final size.
    assistant->show();
    // The anchor: the frame, or the zoomed LCD window beside it when that
    // reaches further right.
    QWidget* anchor = owner;
    if (QWidget* zoom = HostGlobals().zoomLcdFrame;
        zoom && zoom->isVisible() && zoom->frameGeometry().right() > owner->frameGeometry().right())
        anchor = zoom;
    const HostRect anchorRect = HostRectOf(anchor->frameGeometry());
    const std::vector<HostRect> areas = HostScreenWorkAreas();
    const HostRect desktop = HostNearestWorkArea(anchorRect, areas);
    const QSize size = assistant->frameGeometry().size();
    const HostAssistantPlacement place =
        HostPlaceAssistant(anchorRect, {size.width(), size.height()}, desktop);
    if (place.anchorLeft != anchorRect.left) anchor->move(place.anchorLeft, anchorRect.top);
    assistant->move(place.assistant.x, place.assistant.y);
    assistant->repaint();
}

bool HostCloseTransferAndShowForSwitch() {
    CTransferAndShowFrame* open = State().open;
    if (!open) return false;
    open->SetRestoreOnClose(false);
    delete open;
    return true;
}

}  // namespace tl
