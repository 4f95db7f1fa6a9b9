// The editor's stored options and picture, its title, the size question and
// the save on close.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/system/bitmap/bmp_editor_window.h"
#include "apps/system/bitmap/bmp_options.h"
#include "apps/system/bitmap/bmp_resize_dialog.h"
#include "base/app_data_header.h"
#include "base/var_stream.h"
#include "bmp_fixture.h"
#include "os/dialogs/kit/gui_row_fields.h"

namespace tl {
namespace {

using test::BmpCanvasFixture;

class BmpStorageTest : public BmpCanvasFixture {
protected:
    // An options record of the version with the given body after it.
    template <typename Body>
    void StoreOptions(std::uint16_t version, Body body) {
        VarOutStream out(kBmpOptionsName, kBmpSystemFolder, kBmpOptionsType);
        for (int pass = 0; pass < 2; ++pass) {
            AppDataHeader("BitEdit", "Options", 1, 0).WriteTo(out);
            out.WriteU16(version);
            body(out);
            if (pass == 0) out.Finish();
        }
        ASSERT_EQ(out.GetError(), 0);
        out.Close();
    }
    void StorePicture(const GuiPicture& p) {
        VarOutStream out(kBmpPictureName, kBmpSystemFolder, kBmpPictureType);
        p.Write(out, 3);
        out.Finish();
        p.Write(out, 3);
        ASSERT_EQ(out.GetError(), 0);
        out.Close();
    }
    GuiPicture LoadPicture() {
        GuiPicture p;
        VarInStream in(kBmpPictureName, kBmpSystemFolder, kBmpPictureType);
        p.Load(in);
        in.Close();
        return p;
    }
};

TEST_F(BmpStorageTest, OptionsRoundTrip) {
    BmpOptions options;
    options.floatingToolbar = 1;
    options.drawOpaque = 0;
    options.reserved = 1;
    options.paletteX = 70;
    options.paletteY = 33;
    options.folder = MbString("main");
    options.name = MbString("pic1");
    ASSERT_EQ(options.Store(), 0);
    BmpOptions read;
    EXPECT_EQ(read.floatingToolbar, 1);
    EXPECT_EQ(read.drawOpaque, 0);
    EXPECT_EQ(read.reserved, 1);
    EXPECT_EQ(read.paletteX, 70);
    EXPECT_EQ(read.paletteY, 33);
    EXPECT_STREQ(read.folder.Text(), "main");
    EXPECT_STREQ(read.name.Text(), "pic1");
}

TEST_F(BmpStorageTest, MissingOptionsGiveDefaults) {
    BmpOptions options;
    EXPECT_EQ(options.floatingToolbar, 0);
    EXPECT_EQ(options.drawOpaque, 1);
    EXPECT_EQ(options.reserved, 0);
    EXPECT_EQ(options.name.ByteLength(), 0);
}

TEST_F(BmpStorageTest, VersionOneSuppliesOnlyTheFirstTwoFlags) {
    StoreOptions(1, [](DataOutStream& out) {
        out.WriteByte(5);  // any non-zero is 1
        out.WriteByte(0);
    });
    BmpOptions options;
    EXPECT_EQ(options.floatingToolbar, 1);
    EXPECT_EQ(options.drawOpaque, 0);
    EXPECT_EQ(options.reserved, 0);
    EXPECT_EQ(options.paletteX, 0);
}

TEST_F(BmpStorageTest, VersionFourOrABadNameLengthGiveTheDefaults) {
    struct Case {
        std::uint16_t version;
        std::uint32_t nameLength;
    };
    for (const Case c : {Case{4, 0}, Case{3, 0x7FFFFFF0u}, Case{3, 200}, Case{3, 30}}) {
        StoreOptions(c.version, [&](DataOutStream& out) {
            out.WriteByte(1);
            out.WriteByte(0);
            out.WriteByte(1);
            out.WriteU16(9);
            out.WriteU16(9);
            out.WriteU32(4);
            out.Write("main", 4);
            out.WriteU32(c.nameLength);  // the record ends here: 30 runs past it
        });
        BmpOptions options;
        EXPECT_EQ(options.floatingToolbar, 0) << c.version << " " << c.nameLength;
        EXPECT_EQ(options.drawOpaque, 1);
        EXPECT_EQ(options.paletteX, 0);
        EXPECT_EQ(options.folder.ByteLength(), 0);
    }
}

TEST_F(BmpStorageTest, StandaloneWithoutAPictureIsBlankOfTheClientArea) {
    BmpEditorWindow window(GuiRect(0, 0, 159, 239), nullptr, 1);
    EXPECT_FALSE(window.NamedMode());
    const GuiRect c = window.Client();
    EXPECT_EQ(window.Picture().Width(), c.Width());
    EXPECT_EQ(window.Picture().Height(), c.Height());
}

TEST_F(BmpStorageTest, StoredPictureLoadsBackAndTheTitleShowsItsSize) {
    GuiPicture stored(160, 240);
    stored.Bitmap()->data[0] = 0x81;
    stored.Bitmap()->data[20 * 239 + 19] = 0x01;
    StorePicture(stored);
    BmpEditorWindow window(GuiRect(0, 0, 159, 239), nullptr, 1);
    ASSERT_EQ(window.Picture().Width(), 160);
    ASSERT_EQ(window.Picture().Height(), 240);
    EXPECT_EQ(0, std::memcmp(window.Picture().Bitmap()->data, stored.Bitmap()->data, 20 * 240));
    EXPECT_EQ(window.TitleText(), "<untitled> 160x240");
}

TEST_F(BmpStorageTest, ClosingSavesOnceAndTheDestructorDoesNotSaveAgain) {
    {
        BmpEditorWindow window(GuiRect(0, 0, 159, 239), nullptr, 1);
        window.Picture().Bitmap()->data[0] = 0xF0;
        GuiMessage close;
        close.type = GuiMsg::kClose;
        close.target = &window;
        window.Message(close);
        EXPECT_TRUE(window.SavedOnClose());
        window.Picture().Bitmap()->data[0] = 0x0F;  // after the close: not saved
    }
    const GuiPicture saved = LoadPicture();
    ASSERT_NE(saved.Bitmap(), nullptr);
    EXPECT_EQ(saved.Bitmap()->data[0], 0xF0);
}

// A picture the editor cannot read (one it wrote, cut short) is shown as an
// error, the blank picture shown in its place writes nothing over it on
// closing, and a drawing made on the blank picture is saved.
TEST_F(BmpStorageTest, APictureThatDoesNotReadStaysUntilTheUserDraws) {
    GuiPicture drawing(160, 240);
    for (int i = 0; i < 20 * 240; i += 7) drawing.Bitmap()->data[i] = std::uint8_t(i * 13);
    ASSERT_TRUE(GuiPictureToVariable(drawing, "whole", "main"));
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    ASSERT_EQ(McsFindVar("main", "whole", &type, nullptr, &data, &size), 0);
    const std::uint8_t* p = McsPtr(data, size);
    const std::vector<std::uint8_t> cut(p, p + size / 2 / 4 * 4);
    const auto stored = [](const char* folder, const char* name) {
        McsAddr at = 0;
        std::uint32_t n = 0;
        if (McsFindVar(folder, name, nullptr, nullptr, &at, &n) != 0) return std::vector<std::uint8_t>{};
        const std::uint8_t* bytes = McsPtr(at, n);
        return std::vector<std::uint8_t>(bytes, bytes + n);
    };
    struct Case {
        const char* what;
        const char* folder;
        const char* name;
        bool named;
    };
    for (const Case c : {Case{"standalone", kBmpSystemFolder, kBmpPictureName, false},
                         Case{"a notebook strip's picture", "main", "strip", true}}) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(McsStoreVar(c.folder, c.name, kBmpPictureType, std::uint32_t(cut.size()), cut.data()), 0);
        const auto open = [&] {
            return c.named ? std::make_unique<BmpEditorWindow>(GuiRect(0, 0, 159, 239), nullptr, c.folder, c.name, 0)
                           : std::make_unique<BmpEditorWindow>(GuiRect(0, 0, 159, 239), nullptr, 1);
        };
        boxes = 0;
        static std::string shown;
        BaseGlobals().os.messageBox = [](const char*, const char* text, int) -> std::uint16_t {
            shown = text != nullptr ? text : "";
            return ++boxes, 1002;
        };
        {
            auto window = open();
            EXPECT_EQ(boxes, 1);  // the error is shown
            EXPECT_EQ(shown, "Unknown Data Type");
            EXPECT_TRUE(window->KeepsStoredPicture());
            ASSERT_NE(window->Picture().Bitmap(), nullptr);
            GuiMessage close;
            close.type = GuiMsg::kClose;
            close.target = window.get();
            window->Message(close);
        }
        EXPECT_EQ(stored(c.folder, c.name), cut);
        {
            auto window = open();
            window->Picture().Bitmap()->data[0] = 0xF0;  // the user draws
            EXPECT_EQ(window->Save(), 0);
            EXPECT_FALSE(window->KeepsStoredPicture());
        }
        GuiPicture saved;
        ASSERT_TRUE(GuiPictureFromVariable(saved, c.name, c.folder));
        EXPECT_EQ(saved.Bitmap()->data[0], 0xF0);
    }
}

TEST_F(BmpStorageTest, SizeDialogRefusesZeroAnd1001) {
    auto dialog = std::make_unique<BmpResizeDialog>("New Bitmap", 160, 240);
    EXPECT_EQ(dialog->CheckAll(), 0);
    for (const char* text : {"0", "1001"}) {
        dialog->WidthField()->SetText(text);
        const int before = boxes;
        EXPECT_NE(dialog->CheckAll(), 0) << text;
        EXPECT_EQ(boxes, before + 1) << "the row says why";
    }
    dialog->WidthField()->SetText("1000");
    dialog->HeightField()->SetText("1000");
    EXPECT_EQ(dialog->CheckAll(), 0);
    EXPECT_EQ(dialog->HeightField()->GetValue(), 1000);
}

}  // namespace
}  // namespace tl
