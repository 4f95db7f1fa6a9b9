// VarPickDialog: a modal dialog that shows one object of the caller's (a
// picture, a list) in a scrolling area under a title, with an "OK" button.
// It answers 1002 for OK and 1000 when closed. The picture view of the
// Variable Manager is this dialog over a VarPictureView.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/gui_object.h"
#include "os/os_dialog.h"

namespace tl {

struct GuiBitmap;
class GuiPicture;
class GuiScrollContainer;

// A one-bit picture drawn at its own size from the top-left of its frame.
class VarPictureView : public GuiObject {
public:
    // Keeps its own copy of the bitmap.
    VarPictureView(const GuiRect& frame, const GuiBitmap& bitmap);
    ~VarPictureView() override;

    void DrawSelf(GuiScreen& screen) override;
    const GuiBitmap* Bitmap() const;

private:
    std::unique_ptr<GuiPicture> picture_;
};

class VarPickDialog : public OsDialog {
public:
    static constexpr std::uint16_t kOkText = 93;
    static constexpr std::uint16_t kScrollId = 1001;
    static constexpr int kScrollStep = 8;

    // Takes the content (null: an empty area); its frame's size is kept and
    // it is placed at the area's top-left.
    VarPickDialog(const char* title, GuiObject* content);

    // The up and down keys scroll the content by kScrollStep pixels, no
    // further than its ends.
    std::uint16_t Message(GuiMessage& message) override;
    // The loop sees the keys before the focused button does.
    std::uint16_t ModalDispatch(GuiMessage& message) override;
    void Scroll(int dy);

    GuiScrollContainer* Area() const { return area_; }
    GuiObject* Content() const { return content_; }

private:
    GuiScrollContainer* area_ = nullptr;
    GuiObject* content_ = nullptr;
};

// The OK button of the variable dialogs, 40 x 13, centred across the client
// with its top at `top`.
void VarAddCentredOk(OsDialog& dialog, const GuiRect& client, int top);

// The picture view dialog: the bitmap under the title.
VarPickDialog* VarMakePictureView(const GuiBitmap& bitmap, const char* title);

}  // namespace tl
