#include "mathdisplay/mth_value_text_box.h"

#include "base/data_out_stream.h"
#include "mathdisplay/mth_text_writer.h"
#include "numbers/bcd_format.h"
#include "numbers/bcd_text.h"

namespace tl {

MthValueTextBox::MthValueTextBox(const MbString& text, const BcdReal& value)
    : MthTextBox(text, MthTextMode::kEditing, false), value_(value) {}

MthValueTextBox* MthValueTextBox::FromReal(const BcdReal& value) {
    char text[kBcdTextCapacity] = {};
    TxtNumberToText(value, text);
    return new MthValueTextBox(MbString(text), value);
}

MthValueTextBox* MthValueTextBox::FromTextAndValue(const MbString& text, const BcdReal& value) {
    return new MthValueTextBox(text, value);
}

bool MthValueTextBox::Reformat() {
    char text[kBcdTextCapacity] = {};
    TxtNumberToText(value_, text);
    if (Text().EqualsCStr(text)) return false;
    SetText(MbString(text));
    return true;
}

void MthValueTextBox::WriteValueText(MthTextWriter& writer) const {
    const MthCursorPos start(const_cast<MthValueTextBox*>(this), 0);
    if (!IsFiniteReal()) {
        writer.WriteContent(start, Text());
        return;
    }
    // The full value, not the rounded digits on show.
    char text[kBcdTextCapacity] = {};
    BcdToTextNormalZ(value_, text);
    writer.WriteContent(start, MbString(text));
}

void MthValueTextBox::WriteLinearText(MthTextWriter& writer, const MthRange* selection) const {
    if (WriteSelected(writer, selection)) return;
    WriteValueText(writer);
}

void MthValueTextBox::WriteLinearTextRange(MthTextWriter& writer, int from, int to) const {
    if (from <= 0 && to >= Length())
        WriteValueText(writer);
    else
        MthTextBox::WriteLinearTextRange(writer, from, to);
}

RefHandle MthValueTextBox::CopyRange(int from, int to) {
    if (value_.b[0] < 16 && from <= 0 && to >= Length()) return RefHandle(Clone());
    return MthTextBox::CopyRange(from, to);
}

void MthValueTextBox::WriteContents(DataOutStream& out) const {
    MthTextBox::WriteContents(out);
    out.WriteBcd(value_);
}

}  // namespace tl
