// NfoStripRow: the notebook row that embeds another application. Here it is
// the row's data: its title, its kind (or, for the generic row, the window
// type it was made for), its strip data and its note.
#pragma once

#include <cstdint>

#include "apps/notefolio/nfo_strip_data.h"
#include "base/ref_counted.h"
#include "gui/gui_object.h"

namespace tl {

inline constexpr std::uint8_t kNfoStripRowType = '\\';
// What a row made for a window type this system has no application for reports.
inline constexpr std::uint16_t kNfoGenericKind = 233;

class NfoStripRow : public GuiObject {
public:
    // madeFor: the window type asked of the factory.
    NfoStripRow(std::uint16_t kind, std::uint16_t madeFor);

    // The frame with the open button and the kind's name; a press on the
    // button sends the notebook window message 40136 naming the row.
    void DrawSelf(GuiScreen& screen) override;
    uint16_t Message(GuiMessage& message) override;
    GuiRect OpenButtonRect() const;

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

    void SetTitle(const RefHandle& box) { title_ = box; }
    // An empty title reads as an empty text run.
    RefHandle TitleBox() const;

    void ShowNoteButton(bool on) { noteButton_ = on; }
    bool NoteButtonShown() const { return noteButton_; }
    // A fresh note holder, replacing an earlier one.
    NfoStripData* CreateNote();
    NfoStripData* Note() const { return static_cast<NfoStripData*>(note_.Get()); }

private:
    std::uint16_t kind_;
    std::uint16_t madeFor_;
    ObjRef dataRef_;
    StoredObject* data_ = nullptr;
    ObjRef note_;
    RefHandle title_;
    bool noteButton_ = false;
};

inline constexpr std::uint16_t kNfoOpenStripMessage = 40136;
// The name the Strip menu gives the kind ("Graph", "Financial", ...); none for
// the generic row.
const char* NfoStripKindName(std::uint16_t kind);

// A new row of the class serving the window type; every type without an
// application of its own gives the generic row.
NfoStripRow* NfoCreateStripRow(std::uint16_t windowType);

}  // namespace tl
