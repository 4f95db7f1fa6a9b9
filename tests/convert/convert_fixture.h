// The converter's tests run on a handheld that is up: the toolkit with its
// presentation manager and queue, the main memory (the number-format setup
// that reals are written in), the text and natural-display services that
// parse a box's linear text, as at start-up. Helpers build boxes and turn
// UTF-16 text into bytes readable in failure messages.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "algebra/kernel/cas_state.h"
#include "algebra/text/txt_services.h"
#include "algebra/text/txt_state.h"
#include "base/base_state.h"
#include "base/mcs_store.h"
#include "handheld/handheld.h"
#include "mathdisplay/mth_big_op_box.h"
#include "mathdisplay/mth_binary_box.h"
#include "mathdisplay/mth_function_box.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_services.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_unary_box.h"
#include "numbers/bcd_backend.h"
#include "support/gui_loop_fixture.h"

namespace tl::test {

class ConvertTest : public GuiLoopFixture {
protected:
    // The toolkit fixture resets the handheld on the way in and out.
    ConvertTest() {
        EXPECT_EQ(McsInit(), 0);
        HandheldRegisterAll();
    }
};

inline RefHandle Text(const char* bytes) {
    return RefHandle(MthTextBox::FromString(MbString(bytes)));
}

template <class B, class... Children>
RefHandle Box(const Children&... children) {
    return RefHandle(new B(children...));
}

inline RefHandle Row(std::vector<RefHandle> boxes) {
    return MthJoinRow(std::move(boxes));
}

inline RefHandle Function(int kind, std::vector<RefHandle> children) {
    return RefHandle(new MthFunctionBox(kind, std::move(children)));
}

inline RefHandle Grid(int rows, int columns, std::vector<const char*> cells) {
    auto* grid = new MthGridBox(rows, columns);
    for (std::size_t i = 0; i < cells.size(); ++i)
        grid->SetCell(static_cast<int>(i) / columns, static_cast<int>(i) % columns, Text(cells[i]));
    return RefHandle(grid);
}

// ASCII as it is; every other unit as \\uXXXX.
inline std::string Readable(std::u16string_view text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (char16_t u : text) {
        if (u < 0x80 && u != '\\') {
            out += static_cast<char>(u);
        } else {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += hex[(u >> shift) & 0xF];
        }
    }
    return out;
}

inline std::u16string Wide(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// Lines joined with line feeds, each line's leading "." standing for a tab.
inline std::u16string Lines(std::initializer_list<std::string_view> lines) {
    std::u16string out;
    for (std::string_view line : lines) {
        std::size_t tabs = 0;
        while (tabs < line.size() && line[tabs] == '.') ++tabs;
        out.append(tabs, u'\t');
        out += Wide(line.substr(tabs));
        out += u'\n';
    }
    return out;
}

}  // namespace tl::test
