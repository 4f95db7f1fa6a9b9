// The clipboard text object: the kinds it answers, its text, and the owning
// slot a requester keeps one in.
#include <gtest/gtest.h>

#include "base/os_clip_data.h"

namespace tl {
namespace {

TEST(OsClipText, KindsFollowTheText) {
    const struct {
        const char* text;
        bool hasData, hasBreak;
    } cases[] = {
        {"", false, false},
        {"x+1", true, false},
        {"a\rb", true, true},
        {"a\nb", true, true},
        {"\xEE\x0A\xEE\x0D", true, false},  // trail bytes are no line breaks
    };
    for (const auto& c : cases) {
        const OsClipText clip(c.text);
        EXPECT_TRUE(clip.IsKind(0)) << c.text;
        EXPECT_EQ(clip.IsKind(2), c.hasData) << c.text;
        EXPECT_EQ(clip.IsKind(8), c.hasBreak) << c.text;
        EXPECT_FALSE(clip.IsKind(11));
        EXPECT_FALSE(clip.IsKind(12));
    }
}

TEST(OsClipText, TextComesOutAsAString) {
    const auto clip = OsClipText::OsClipTextFromString(MbString("sin(x)"));
    MbString out("old");
    EXPECT_TRUE(clip->CopyText(out));
    EXPECT_STREQ(out.Text(), "sin(x)");

    // The base holds no text.
    const OsClipData none;
    EXPECT_FALSE(none.CopyText(out));
    EXPECT_STREQ(out.Text(), "sin(x)");
    EXPECT_FALSE(none.IsKind(0));
}

TEST(OsClipText, ASlotDeletesTheObjectItHeld) {
    struct Counted : OsClipText {
        explicit Counted(int& deaths) : OsClipText("t"), deaths_(deaths) {}
        ~Counted() override { ++deaths_; }
        int& deaths_;
    };
    int deaths = 0;
    OsClipSlot slot = std::make_unique<Counted>(deaths);
    slot = std::make_unique<Counted>(deaths);
    EXPECT_EQ(deaths, 1);
    slot.reset();
    EXPECT_EQ(deaths, 2);
}

}  // namespace
}  // namespace tl
