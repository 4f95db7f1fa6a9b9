// A line of linear text with the cursor marked, read into a box tree and
// written back, for the window-free tests of the editor's cursor model:
//
//     "x+((1|2)/(3))"   the cursor between 1 and 2 in the numerator
//     "a#bc|d"          the anchor (#) and the cursor (|): a selection
//
// The tree is built by the display's own inserts (text and boxes at a
// cursor); the marks are placed and found through the display's linear text
// writer (MthBox::PositionFromTextOffset). Structures read: ((a)/(b)) a
// fraction, sqrt(a) a square root, ^(a) a power.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "mathdisplay/mth_binary_box.h"
#include "mathdisplay/mth_cursor_model.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_text_mode.h"
#include "mathdisplay/mth_unary_box.h"

namespace tl::test {

inline const std::string kSqrtPrefix = "\xEE\x50(";

class CursorNotation {
public:
    // Reads the marked text into the model: the tree, the cursor and, with
    // an anchor mark, the selection. False (with a failure) on a text the
    // reader cannot take.
    static bool Read(const std::string& marked, MthCursorModel& model) {
        std::string text;
        int cursorAt = -1, anchorAt = -1;
        const std::string display = Display(marked);
        for (char c : display) {
            if (c == '|')
                cursorAt = int(text.size());
            else if (c == '#')
                anchorAt = int(text.size());
            else
                text += c;
        }
        size_t at = 0;
        model.Tree() = Build(text, at, "");
        EXPECT_EQ(at, text.size()) << "unread text in " << marked;
        MthBox* root = model.Root();
        Place(root);
        EXPECT_EQ(std::string(root->GetLinearText(nullptr).Text()), text) << marked;
        if (std::string(root->GetLinearText(nullptr).Text()) != text) return false;
        model.Cursor() = root->PositionFromTextOffset(cursorAt < 0 ? 0 : cursorAt, true);
        model.Anchor() = model.Cursor();
        model.SetCaretShown(true);
        model.SetSelectionShown(false);
        if (anchorAt >= 0) model.SpanTo(root->PositionFromTextOffset(anchorAt, true));
        return true;
    }

    // The model's text with the cursor marked, and the anchor when a
    // selection is shown.
    static std::string Write(MthCursorModel& model) {
        MthBox* root = model.Root();
        if (root == nullptr) return "<no tree>";
        Place(root);
        const std::string text = root->GetLinearText(nullptr).Text();
        const int cursorAt = OffsetOf(*root, model.Cursor(), text);
        const int anchorAt = model.SelectionShown()
                                 ? OffsetOf(*root, model.Anchor(), text)
                                 : -1;
        std::string out;
        for (int i = 0; i <= int(text.size()); ++i) {
            if (i == anchorAt) out += '#';
            if (i == cursorAt) out += '|';
            if (i < int(text.size())) out += text[size_t(i)];
        }
        return Readable(out);
    }

    // The linear text of the shown selection's content ("" for none).
    static std::string Selected(const MthCursorModel& model) {
        if (!model.SelectionShown() || model.Selection().Box() == nullptr) return "";
        const RefHandle content = model.Selection().CopyContent();
        return content.IsSet() ? Readable(MthBoxOf(content)->GetLinearText(nullptr).Text()) : "";
    }

private:
    static void Place(MthBox* root) {
        root->Layout(0);
        root->MoveTo({0, 0});
    }

    static std::string Display(std::string s) {
        for (size_t p; (p = s.find("sqrt(")) != std::string::npos;) s.replace(p, 5, kSqrtPrefix);
        return s;
    }
    static std::string Readable(std::string s) {
        for (size_t p; (p = s.find(kSqrtPrefix)) != std::string::npos;) s.replace(p, 3, "sqrt(");
        return s;
    }

    // The text offset the writer maps to pos: the first, or past the opening
    // parenthesis of a slot when that maps there too (a denominator's start
    // is written "/(|2"). A place the writer knows under another box (the
    // end of a run and the same place in its row) is found by where it shows.
    static int OffsetOf(const MthBox& root, const MthCursorPos& pos, const std::string& text) {
        if (pos.Box() == nullptr) return -1;
        const int length = int(text.size());
        for (int k = 0; k <= length; ++k) {
            if (!(root.PositionFromTextOffset(k, true) == pos)) continue;
            if (k + 1 < length && text[size_t(k)] == '(' && text[size_t(k) + 1] != '(' &&
                root.PositionFromTextOffset(k + 1, true) == pos)
                return k + 1;
            return k;
        }
        const GuiPoint at = pos.GetPoint();
        for (int k = 0; k <= length; ++k)
            if (const GuiPoint p = root.PositionFromTextOffset(k, true).GetPoint(); p.x == at.x && p.y == at.y)
                return k;
        return -1;
    }

    static bool At(const std::string& text, size_t at, const std::string& what) {
        return text.compare(at, what.size(), what) == 0;
    }

    // The content up to the closing text (not read), inserted piece by
    // piece at a cursor as an editor would.
    static RefHandle Build(const std::string& text, size_t& at, const std::string& close) {
        RefHandle root(MthTextBox::FromStringStyled(MbString(""), MthTextMode::kEditing));
        MthCursorPos pos(root, 0);
        std::string run;
        auto flush = [&] {
            if (run.empty()) return;
            root = MthBoxOf(root)->InsertText(pos, MbString(run.c_str()));
            run.clear();
        };
        auto insert = [&](RefHandle box) {
            flush();
            root = MthBoxOf(root)->InsertBox(pos, box);
        };
        while (at < text.size() && (close.empty() || !At(text, at, close))) {
            if (At(text, at, "((")) {
                at += 2;
                RefHandle num = Build(text, at, ")/(");
                at += 3;
                RefHandle den = Build(text, at, "))");
                at += 2;
                insert(RefHandle(new MthFractionBox(num, den)));
            } else if (At(text, at, kSqrtPrefix)) {
                at += kSqrtPrefix.size();
                RefHandle inner = Build(text, at, ")");
                at += 1;
                insert(RefHandle(new MthSqrtBox(inner)));
            } else if (At(text, at, "^(")) {
                at += 2;
                RefHandle inner = Build(text, at, ")");
                at += 1;
                insert(RefHandle(new MthPowerBox(inner)));
            } else {
                run += text[at++];
            }
        }
        flush();
        return root;
    }
};

}  // namespace tl::test
