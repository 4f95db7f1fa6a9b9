#include <cstring>

#include "base/data_out_stream.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "mathdisplay/mth_text_box.h"

namespace tl {

void MthEditor::GetStoredContent(DataOutStream& out) const {
    const MthBox* root = Root();
    if (root == nullptr) return;
    const MbString text = GetText(true);
    // A piecewise box is stored as its linear text and parsed again when it
    // is read (MthReparsePiecewise).
    if (std::strstr(text.Text(), "piecewise(") == nullptr) {
        root->Write(out);
        return;
    }
    RefHandle run(MthTextBox::FromString(MthStripSelect(text)));
    MthBoxOf(run)->Write(out);
}

}  // namespace tl
