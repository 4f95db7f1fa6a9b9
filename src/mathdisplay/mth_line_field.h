// MthLineField: the one-line math row of Main and of the notebook's math
// rows. Besides the edit box it carries a number-display mode, evaluates its
// line as a command line, and keeps a stored record of alignment, read-only
// flag, number mode and content.
#pragma once

#include <cstdint>

#include "base/mb_string.h"
#include "base/ref_counted.h"
#include "mathdisplay/mth_edit_box.h"

namespace tl {

class DataInStream;
class DataOutStream;

namespace MthNumberMode {
constexpr uint8_t kSetting = 0;   // as the decimal setting says
constexpr uint8_t kStandard = 1;  // exact form
constexpr uint8_t kDecimal = 2;
}  // namespace MthNumberMode

class MthLineField : public MthEditBox {
public:
    // The editor id a copied field's editor gets.
    static constexpr uint16_t kCopiedEditorId = 2201;
    static constexpr int kSelectionFont = 25;

    MthLineField(GuiPoint topLeft, GuiPoint bottomRight, int alignment, uint16_t id, uint16_t style,
                 bool readOnly, int boxLimit, int textLimit);

    // A new editable field with the source's frame, alignment, id, style,
    // number mode and editor state; null when the copy has no content.
    static MthLineField* Create(const MthLineField& source);
    // Create, then the copy given a private copy of the source's tree, its
    // caret and selection hidden: what a picture of the row is drawn from.
    // The source's tree is laid out once, for the copy that stays.
    static MthLineField* CreatePrivate(const MthLineField& source);
    void CopyStateFrom(MthEditor& other) override;

    uint8_t NumberMode() const { return numberMode_; }
    void ResetNumberMode();
    void CycleNumberMode();
    void SetNumberMode(int form);

    // Runs the line as a command line. True when a result text was made (it
    // is in result); errors are shown and put the cursor at their place.
    bool Evaluate(MbString& result, bool withSelection, bool quietCursor);
    // Evaluate with the Assistant allowed and the service layer marked busy.
    bool EvaluateGuarded(MbString& result, bool withSelection, bool quietCursor);

    // The record without its marker byte (the owner writes that).
    void Read(DataInStream& in, bool withNumberMode);
    void Write(DataOutStream& out) const;

private:
    uint8_t numberMode_ = MthNumberMode::kSetting;
};

// The text without its "select(" wrappers: each one where a name starts is
// removed with the parenthesis that closes it.
MbString MthStripSelect(const MbString& text);
// A text run holding a piecewise expression's linear text becomes the
// piecewise box again; any other box comes back as it is.
RefHandle MthReparsePiecewise(const RefHandle& box);

}  // namespace tl
