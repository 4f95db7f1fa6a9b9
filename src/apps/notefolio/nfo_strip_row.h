// NfoStripRow: the notebook row that embeds another application. It shows the
// strip's title, an open button with which the embedded application's window
// opens in the lower half of the screen on the data the strip carries (its
// strip data), and, while the strip carries a note, a note button.
#pragma once

#include <cstdint>

#include "apps/notefolio/nfo_strip_data.h"
#include "base/mb_string.h"
#include "base/ref_counted.h"
#include "gui/gui_object.h"

namespace tl {

class MthBracketField;
class MthEditor;
class OsAppView;
class OsRtfWriter;

inline constexpr std::uint8_t kNfoStripRowType = '\\';
// What a row made for a window type this system has no application for reports.
inline constexpr std::uint16_t kNfoGenericKind = 233;
// Widget ids of the two buttons.
inline constexpr std::uint16_t kNfoOpenButtonId = 2500;
inline constexpr std::uint16_t kNfoNoteButtonId = 2512;
inline constexpr int kNfoOpenButtonWidth = 22;
inline constexpr int kNfoNoteButtonWidth = 10;
// Free memory an opening needs.
inline constexpr std::int32_t kNfoOpenFreeBytes = 20480;

class NfoStripRow : public GuiObject {
public:
    // madeFor: the window type asked of the factory.
    NfoStripRow(std::uint16_t kind, std::uint16_t madeFor);

    // The frame, the note button and the open button (pressed while the
    // strip is open); the title field draws itself.
    void DrawSelf(GuiScreen& screen) override;
    // An empty title field shows the kind's name, with the focus in it or
    // not: opening the strip puts the focus there.
    void DrawChildren() override;
    // A pen on a button posts the notebook window its signal (40136 open,
    // 40328 note) naming the row. A title that becomes empty or stops being
    // empty repaints the row, for the name to come or go.
    uint16_t Message(GuiMessage& message) override;
    // The title field follows the row's rectangle.
    void Resize(const GuiRect& frame) override;
    // The open button takes the last 22 columns, the note button the 10
    // before it, the title the rest.
    GuiRect OpenButtonRect() const;
    GuiRect NoteButtonRect() const;
    GuiRect TitleRect() const;

    std::uint16_t Kind() const { return kind_; }
    // The type the stored form carries: the kind, or for the generic row the
    // window type it was made for.
    std::uint16_t StoredType() const { return kind_ == kNfoGenericKind ? madeFor_ : kind_; }
    // Every kind but the Geometry and the generic row.
    bool KeepsSetup() const;
    // The strip data of the kind (the set-up-only holder when the kind has
    // none of its own but keeps the set-up); null for the generic row.
    StoredObject* MakeStripData() const;

    // Made on demand.
    StoredObject* StripData();
    StoredObject* StripDataIfAny() const { return data_; }
    // False (nothing held) for an object that cannot be shared by count.
    bool SetStripData(StoredObject* data);
    void ResetStripData();
    // A document carried whole (an older notebook's sheet) is let go for a
    // holder of the kind.
    void DropEmbedded();
    // The strip data as a holder; null for a document carried whole.
    NfoStripData* Holder() const { return dynamic_cast<NfoStripData*>(data_); }

    // The title field: a one-line math editor the user types the title in.
    MthBracketField* TitleField() const { return titleField_; }
    MthEditor* TitleEditor() const;
    // The box becomes the title field's content.
    void SetTitle(const RefHandle& box);
    // The title field's content; the box set, as it was set, while the field
    // still shows it unchanged. An empty title reads as an empty text run.
    RefHandle TitleBox() const;

    void ShowNoteButton(bool on);
    bool NoteButtonShown() const { return noteButton_; }
    // A fresh note holder, replacing an earlier one.
    NfoStripData* CreateNote();
    NfoStripData* Note() const { return static_cast<NfoStripData*>(note_.Get()); }
    // Flips the note button (a note is made when the button appears without
    // one) and posts the note button's signal.
    void ToggleNote();

    bool IsOpen() const { return open_; }
    void SetOpenState(bool open);

    // Opens the kind's window in the application's lower half; 1 when it
    // opened. Without an application for the kind the "not available" box.
    // The notebook's focus is on the strip's title from then on.
    int Open();
    // Shows the open strip's window again when the halves are split, else
    // opens it.
    int Reshow();
    // The kind's window on the strip data, at the rectangle; none when the
    // kind has no application here.
    OsAppView* CreateWindow(const GuiRect& rect);
    // 3097 graph, 3098 conics, 3101 3D graph, 3091 statistics graph, else 0.
    std::uint16_t GraphDrawCode() const;
    bool NeedsGraphDraw() const;
    // Posts the lower window its draw command (merged with one queued).
    void RequestGraphDraw();

private:
    void PostToParent(std::uint16_t type);
    void LayoutTitle();
    void FocusTitle();

    std::uint16_t kind_;
    std::uint16_t madeFor_;
    ObjRef dataRef_;
    StoredObject* data_ = nullptr;
    ObjRef note_;
    MthBracketField* titleField_ = nullptr;
    // The box last set and the title text it showed.
    RefHandle title_;
    MbString shownTitle_;
    bool noteButton_ = false;
    bool open_ = false;
    // Whether the last drawing showed the kind's name.
    bool nameShown_ = false;
};

inline constexpr std::uint16_t kNfoOpenStripMessage = 40136;
inline constexpr std::uint16_t kNfoShowNoteMessage = 40328;
// The name the Strip menu gives the kind ("Graph", "Financial", ...); none for
// the generic row.
const char* NfoStripKindName(std::uint16_t kind);

// A copy for the clipboard: the same type, title and note, sharing the strip
// data.
NfoStripRow* NfoCopyStripRow(NfoStripRow& row);

// The strip on a Rich Text page: its picture when the writer renders
// pictures, else the text "<Container>" and its title.
void NfoWriteStripRtf(OsRtfWriter& writer, NfoStripRow& strip);

// A new row of the class serving the window type; every type without an
// application of its own gives the generic row.
NfoStripRow* NfoCreateStripRow(std::uint16_t windowType);

// The zoom animation's step and frame delay for a duration in milliseconds.
struct NfoZoomTiming {
    int step;
    int delay;
};
NfoZoomTiming NfoZoomTimingFor(int durationMs);
// An outline moves from one rectangle to the other over the duration, drawn
// in exclusive-or so that drawing it again erases it; at most six stay on the
// screen, and none is left at the end.
void NfoZoomRect(const GuiRect& from, const GuiRect& to, int durationMs);

}  // namespace tl
