// The notebook's strips at work: opening a strip's application in the lower
// half, storing its data back into the strip and closing it, showing a
// strip's note beside the notebook, and converting a document of the older
// format by opening and closing every strip once. The window owns one; it
// keeps which strip is open and that strip's data while its window works on
// it.
#pragma once

#include <cstdint>

#include "base/ref_counted.h"

namespace tl {

class GuiObject;
class NfoStripRow;
class NfoWindow;

class NfoStrips {
public:
    explicit NfoStrips(NfoWindow& window) : window_(window) {}

    // The open button of a strip: opens it below (another open strip closes
    // first); the open strip's button closes it when both halves show, else
    // shows its window again. 0 or the strip data's error.
    int OpenStrip(NfoStripRow* strip);
    // The open strip stores its data and its button is released; 0 or the
    // store's error.
    int CloseStrip();
    // Close, with the lower half given back to the notebook afterwards.
    int CloseStripPosting();
    // A strip whose window is gone is closed.
    void CheckStripLayout();
    // The strip's window is sent 44 (closing) or 45 (store now), then its
    // data and the set-up are taken into the notebook.
    int StoreOpenStrip(bool closing);
    // The notebook alone on the screen.
    void TakeWholeScreen();
    // The strip's note in the other half (a note window, type 240).
    int ShowNote(NfoStripRow* strip);
    // A document sent over by the open strip's window (message 3914) becomes
    // the strip's data; a sender other than that window is ignored.
    void TakeDocument(GuiObject* sender);
    NfoStripRow* OpenRow() const { return openStrip_; }
    // The open strip's data is let go (the strip's row goes, or the document).
    void ReleaseData() { stripData_.Release(); }
    // The open strip's row leaves the column: the strip closes first.
    void RowRemoved(GuiObject* row);

    // Asks once per read document whether to convert it when it carried data
    // of the older format; Yes queues the conversion.
    void AskConversion();
    // Opens and closes every strip once under the progress display, so that
    // each strip's data is taken over in the present form; writes nothing.
    void ConvertOldFormat();

private:
    NfoWindow& window_;
    NfoStripRow* openStrip_ = nullptr;
    // The open strip's data while its window works on it.
    ObjRef stripData_;
    bool takingScreen_ = false;
};

}  // namespace tl
