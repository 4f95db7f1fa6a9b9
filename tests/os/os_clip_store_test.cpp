// The clipboard's stored form in "ClipData", its survival from one
// application to the next, and the capture of a fresh copy beside the user's
// clipboard.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/stream_errors.h"
#include "gui/gui_clipboard_picture.h"
#include "gui/gui_picture.h"
#include "os/os_clip_holder.h"
#include "os/os_clip_store.h"
#include "os_app_fixture.h"
#include "support/memory_stream_device.h"

namespace tl {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The stored form as the two passes of a writer leave it.
Bytes Stored(const OsClipData& clip) {
    auto* device = new test::MemoryStreamDevice(false);
    DataOutStream out(device);
    OsWriteClip(clip, out);
    out.Finish();
    OsWriteClip(clip, out);
    EXPECT_TRUE(out.IsGood());
    return device->Bytes();
}

struct ReadResult {
    std::unique_ptr<OsClipData> clip;
    std::int32_t error = 0;
    bool latched = false;
};

ReadResult Read(const Bytes& bytes) {
    DataInStream in(new test::MemoryStreamDevice(true, bytes));
    ReadResult r;
    r.clip = OsReadClip(in);
    r.error = in.GetError();
    r.latched = in.IsLatched();
    return r;
}

bool AnswersAnyKind(const OsClipData& clip) {
    for (int kind = 0; kind <= 12; ++kind)
        if (clip.IsKind(kind)) return true;
    return false;
}

std::string TextOf(const OsClipData* clip) {
    MbString text;
    if (clip) clip->GetText(text);
    return text.Text();
}

// The variable's bytes, or none when it is missing.
std::unique_ptr<Bytes> ClipDataBytes() {
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(kOsClipDataFolder, kOsClipDataName, nullptr, nullptr, &data, &size))
        return nullptr;
    const std::uint8_t* p = McsPtr(data, size);
    return std::make_unique<Bytes>(p, p + size);
}

class ClipStoreTest : public OsAppFixture {};

TEST_F(ClipStoreTest, TextAndEmptyObjectsHaveTheirStoredForms) {
    EXPECT_EQ(Stored(OsClipData()), (Bytes{0, 1, 0xFF, 0xFF}));
    EXPECT_EQ(Stored(OsClipText("a\rb")), (Bytes{0, 1, 0, 0, 0, 0, 0, 3, 'a', 13, 'b'}));

    ReadResult text = Read(Stored(OsClipText("a\rb")));
    ASSERT_NE(text.clip, nullptr);
    EXPECT_EQ(text.error, 0);
    EXPECT_EQ(TextOf(text.clip.get()), "a\rb");
    EXPECT_TRUE(text.clip->IsKind(OsClipKind::kTextWithLineBreak));

    ReadResult empty = Read({0, 1, 0xFF, 0xFF});
    ASSERT_NE(empty.clip, nullptr);
    EXPECT_FALSE(AnswersAnyKind(*empty.clip));
    EXPECT_EQ(TextOf(empty.clip.get()), "");
}

TEST_F(ClipStoreTest, APictureSurvivesItsStoredForm) {
    GuiPicture picture(13, 3);
    picture.Bitmap()->data[0] = 0xA5;
    picture.Bitmap()->data[5] = 0x18;  // last row, second byte
    GuiClipboardPicture clip(picture);

    const Bytes bytes = Stored(clip);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[3], OsClipKind::kPicture);
    ReadResult r = Read(bytes);
    auto* back = dynamic_cast<GuiClipboardPicture*>(r.clip.get());
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->IsKind(OsClipKind::kPicture));
    EXPECT_EQ(back->Picture().Width(), 13);
    EXPECT_EQ(back->Picture().Height(), 3);
    EXPECT_EQ(Bytes(back->Picture().Bitmap()->data, back->Picture().Bitmap()->data + 6),
              Bytes(picture.Bitmap()->data, picture.Bitmap()->data + 6));

    // Without a picture it holds no kind, so nothing but the empty kind is stored.
    EXPECT_EQ(Stored(GuiClipboardPicture()), (Bytes{0, 1, 0xFF, 0xFF}));
}

TEST_F(ClipStoreTest, AStoredPictureWithOddFlagsIsStoredAgainReadably) {
    // Found by fuzzing: a packed record whose flags carry bits that an unpacked
    // record may not; the picture read from it must store in a form that reads.
    const Bytes record{0, 1, 0, 11, 0xF6, 0x01, 0x0C, 0x00, 0x04, 0x00, 0xFE, 0xFF, 0, 0, 0,
                       0, 0, 0, 0,  0,    0,    0,    0xC3, 0,    0,    0,    0,    0, 0, 0x3C};
    ReadResult first = Read(record);
    ASSERT_NE(first.clip, nullptr);
    ASSERT_TRUE(first.clip->IsKind(OsClipKind::kPicture));
    const Bytes again = Stored(*first.clip);
    ReadResult second = Read(again);
    ASSERT_NE(second.clip, nullptr) << "error " << second.error;
    EXPECT_TRUE(second.clip->IsKind(OsClipKind::kPicture));
    EXPECT_EQ(Stored(*second.clip), again);
}

TEST_F(ClipStoreTest, UnknownKindsAndOtherVersionsAreRefused) {
    ReadResult unknown = Read({0, 1, 0, 5, 'x', 'y'});
    ASSERT_NE(unknown.clip, nullptr);
    EXPECT_FALSE(AnswersAnyKind(*unknown.clip));
    EXPECT_TRUE(unknown.latched);
    EXPECT_EQ(unknown.error, kStreamErrUnknownData);

    EXPECT_EQ(Read({0, 2, 0xFF, 0xFF}).clip, nullptr);
    EXPECT_EQ(Read({0, 0, 0, 0, 0, 0, 0, 1, 'a'}).clip, nullptr);
    // Without the natural display no stored expression can be read.
    OsClipHooks().readExprClip = nullptr;
    EXPECT_EQ(Read({0, 1, 0, 1, 2, 0, 0, 0, 0}).clip, nullptr);
}

TEST_F(ClipStoreTest, DamagedRecordsGiveNoObject) {
    GuiPicture picture(9, 2);
    picture.Bitmap()->data[1] = 0x80;
    const Bytes records[] = {Stored(OsClipText("line\rtwo")), Stored(GuiClipboardPicture(picture))};
    for (const Bytes& record : records) {
        for (size_t n = 0; n < record.size(); ++n) {
            const Bytes cut(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_EQ(Read(cut).clip, nullptr) << "cut to " << n << " bytes";
        }
    }
    // A text length past the record, and one past the longest text.
    EXPECT_EQ(Read({0, 1, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF, 'a'}).clip, nullptr);
    EXPECT_EQ(Read({0, 1, 0, 0, 0, 0, 0x80, 0, 'a'}).clip, nullptr);
}

TEST_F(ClipStoreTest, ClipDataIsWrittenReadAndDeleted) {
    EXPECT_EQ(OsLoadClipData(), nullptr);  // missing

    EXPECT_TRUE(OsSaveClipData(std::make_unique<OsClipData>().get()));
    std::unique_ptr<Bytes> bytes = ClipDataBytes();
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(*bytes, (Bytes{0, 1, 0xFF, 0xFF}));
    std::unique_ptr<OsClipData> empty = OsLoadClipData();
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(AnswersAnyKind(*empty));

    // A longer object replaces a shorter one whole.
    OsClipText hello("hello");
    EXPECT_TRUE(OsSaveClipData(&hello));
    EXPECT_EQ(TextOf(OsLoadClipData().get()), "hello");

    EXPECT_FALSE(OsSaveClipData(nullptr));
    EXPECT_EQ(ClipDataBytes(), nullptr);
    EXPECT_EQ(OsLoadClipData(), nullptr);

    // A variable of another type is not the clipboard.
    const std::uint8_t stored[4] = {0, 1, 0xFF, 0xFF};
    ASSERT_EQ(McsStoreVar(kOsClipDataFolder, kOsClipDataName, 77, 4, stored), 0);
    EXPECT_EQ(OsLoadClipData(), nullptr);
}

TEST_F(ClipStoreTest, AnEndingApplicationHandsItsClipboardToTheNext) {
    app->SetClipboard(std::make_unique<OsClipText>("carried"));
    pm->Remove(app, false);
    delete app;
    EXPECT_EQ(pm->GetClipboard(), nullptr);  // saved, then deleted

    app = new OsApplication(GuiRect(0, 0, 159, 239), 0);
    pm->Add(app, false);
    EXPECT_EQ(TextOf(pm->GetClipboard()), "carried");
    EXPECT_EQ(TextOf(app->GetClipboard()), "carried");
}

TEST_F(ClipStoreTest, CloseAndPowerOffSaveTheClipboard) {
    app->SetClipboard(std::make_unique<OsClipText>("off"));
    Send(GuiMsg::kPowerOff);
    EXPECT_EQ(TextOf(OsLoadClipData().get()), "off");
    EXPECT_EQ(TextOf(pm->GetClipboard()), "off");  // power-off keeps it

    app->SetClipboard(std::make_unique<OsClipText>("closed"));
    Send(GuiMsg::kCloseApplication);
    EXPECT_EQ(TextOf(OsLoadClipData().get()), "closed");
    EXPECT_EQ(pm->GetClipboard(), nullptr);
}

// Copies "copied" into the clipboard when asked.
class CopyingObject : public GuiObject {
public:
    CopyingObject() : GuiObject(GuiRect(0, 0, 10, 10), 0, 0) {}
    uint16_t Message(GuiMessage& m) override {
        if (m.type == GuiMsg::kCopy) {
            ++copies;
            data = m.data;
            GuiGetPresentationManager()->SetClipboard(std::make_unique<OsClipText>("copied"),
                                                      false);
            return 0;
        }
        return GuiObject::Message(m);
    }
    int copies = 0;
    uint16_t data = 0;
};

TEST_F(ClipStoreTest, CaptureCopyKeepsTheUsersClipboardAside) {
    auto* target = Make<CopyingObject>(pm);
    pm->SetClipboardText("user");
    OsClipData* user = pm->GetClipboard();

    OsClipHolder holder;
    holder.Reset(std::make_unique<OsClipText>("stale"));
    OsCaptureCopy(holder, target);
    EXPECT_EQ(target->copies, 1);
    EXPECT_EQ(target->data, GuiMsg::kCopy);
    EXPECT_EQ(holder.Get(), user);
    EXPECT_EQ(TextOf(pm->GetClipboard()), "copied");

    GuiSwapClipboard(holder.Slot());
    EXPECT_EQ(pm->GetClipboard(), user);
    EXPECT_EQ(TextOf(holder.Get()), "copied");

    // A target that copies nothing leaves the fresh, empty text.
    OsCaptureCopy(holder, nullptr);
    EXPECT_EQ(holder.Get(), user);
    ASSERT_NE(pm->GetClipboard(), nullptr);
    EXPECT_EQ(TextOf(pm->GetClipboard()), "");
    GuiSwapClipboard(holder.Slot());
    EXPECT_EQ(pm->GetClipboard(), user);
}

}  // namespace
}  // namespace tl
