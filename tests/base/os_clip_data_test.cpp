// The text clipboard object: its kinds and its text.
#include <gtest/gtest.h>

#include "base/os_clip_data.h"

namespace tl {
namespace {

TEST(OsClipText, AnswersTextAndLineBreaksByCharacters) {
    struct Case {
        const char* text;
        bool lineBreak;
    };
    // "\xEE\x0A" is one two-byte character whose second byte is a line feed.
    for (const Case& c : {Case{"abc", false}, Case{"a\rb", true}, Case{"a\n", true},
                          Case{"\xEE\x0A", false}, Case{"", false}}) {
        OsClipText clip(c.text);
        EXPECT_TRUE(clip.IsKind(OsClipKind::kText)) << c.text;
        EXPECT_EQ(clip.IsKind(OsClipKind::kTextWithLineBreak), c.lineBreak) << c.text;
        EXPECT_FALSE(clip.IsKind(OsClipKind::kHoldsData));
        MbString out("old");
        clip.GetText(out);
        EXPECT_STREQ(out.Text(), c.text);
    }
    auto copy = OsClipText::OsClipTextFromString(MbString("xyz"));
    EXPECT_STREQ(copy->Text().Text(), "xyz");
    OsClipText none(nullptr);
    EXPECT_STREQ(none.Text().Text(), "");
}

}  // namespace
}  // namespace tl
