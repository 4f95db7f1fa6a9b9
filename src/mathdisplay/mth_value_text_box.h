// MthValueTextBox: a text run that shows a number and keeps the number's
// 12-byte value, so that its text can follow the number format and the
// algebra receives the value's full text.
#pragma once

#include "base/stored_real.h"
#include "mathdisplay/mth_text_box.h"

namespace tl {

class MthValueTextBox : public MthTextBox {
public:
    // A new run (count 0) showing the value in the current number format.
    static MthValueTextBox* FromReal(const BcdReal& value);
    // A new run with a text of its own.
    static MthValueTextBox* FromTextAndValue(const MbString& text, const BcdReal& value);

    const BcdReal& Value() const { return value_; }
    // A finite real: the high nibble of the first byte is 0.
    bool IsFiniteReal() const { return (value_.b[0] >> 4) == 0; }
    // The text from the value in the current number format; true when it changed.
    bool Reformat();

    int Kind() const override { return MthKind::kValueText; }
    MthValueTextBox* Clone() const override { return new MthValueTextBox(*this); }
    void WriteLinearText(MthTextWriter& writer, const MthRange* selection) const override;
    void WriteLinearTextRange(MthTextWriter& writer, int from, int to) const override;
    // The whole run of an ordinary value copies with its value; a part, or a
    // value whose first byte is 16 or more, as a plain run.
    RefHandle CopyRange(int from, int to) override;
    void WriteContents(DataOutStream& out) const override;

private:
    MthValueTextBox(const MbString& text, const BcdReal& value);
    MthValueTextBox(const MthValueTextBox& other) = default;
    // The text the algebra reads for the whole run.
    void WriteValueText(MthTextWriter& writer) const;

    BcdReal value_;
};

}  // namespace tl
