// The .vtl document and .fls flash image: layout, round trips between blocks
// at different addresses, and refusal of damaged or oversized files.
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "documents/flash_store.h"
#include "documents/mcs_block_scope.h"
#include "support/file_size_limit.h"
#include "support/host_fixture.h"

namespace tl {
namespace {

const std::uint8_t kProgram[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0xde, 0xad, 0xbe, 0xef};
const std::uint8_t kReal[12] = {0x10, 0x31, 0x41, 0x59, 0x26, 0x53, 0x58, 0x97, 0x93, 0x23,
                                0xE9, 0x03};

// Writes records the way a document holds them, independently of the
// program's writer, keeping the sum of number values and raw bytes.
struct DocWriter {
    std::string text;
    unsigned sum = 0;

    void Num(std::uint32_t v, int digits) {
        char buf[9];
        std::snprintf(buf, sizeof buf, "%0*x", digits, v);
        text += buf;
        for (int i = 0; i < digits / 2; ++i) sum += (v >> (8 * i)) & 0xFF;
    }
    void Raw(const void* data, std::size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        text.append(reinterpret_cast<const char*>(p), n);
        for (std::size_t i = 0; i < n; ++i) sum += p[i];
    }
    void Name(const std::string& name) {
        Num(static_cast<std::uint32_t>(name.size()), 4);
        Raw(name.data(), name.size());
    }
    void Folder(const std::string& name, std::uint32_t files = 0) {
        Num(1, 2);
        Name(name);
        Num(files, 4);
    }
    void File(const std::string& name, const std::vector<std::uint8_t>& data) {
        Num(2, 2);
        Name(name);
        Num(1, 2);
        Num(0, 2);
        Num(static_cast<std::uint32_t>(data.size()), 8);
        if (!data.empty()) Raw(data.data(), data.size());
    }
    // An image record of bytes already in the handheld's order.
    void Image(const std::vector<std::uint8_t>& image, std::uint32_t old,
               std::uint32_t sizeField = kMcsBlockSize, std::uint32_t lengthField = 0) {
        std::vector<std::uint8_t> packed(compressBound(image.size()));
        uLongf length = packed.size();
        ASSERT_EQ(compress(packed.data(), &length, image.data(), image.size()), Z_OK);
        Num(3, 2);
        Num(old, 8);
        Num(sizeField, 8);
        Num(lengthField ? lengthField : static_cast<std::uint32_t>(length), 8);
        Raw(packed.data(), length);
    }
    void Check(int delta = 0) {
        Num(4, 2);
        Num(static_cast<std::uint8_t>(0u - sum + delta), 2);
    }
};

class VtlFileTest : public test::HostFixture {
protected:
    // A fresh handheld with two variables and a flash file.
    void Fill(CFlashStore& s) {
        s.Reset();
        McsBlockScope scope(s.Image());
        ASSERT_EQ(McsStoreVar("main", "prog", 71, sizeof kProgram, kProgram), 0);
        ASSERT_EQ(McsStoreVar("main", "x", 1, sizeof kReal, kReal), 0);
        ASSERT_EQ(s.CreateFolder("docs.NFQ"), 0);
        ASSERT_EQ(s.CreateFile("docs.NFQ\\a.NFX"), 0);
        const std::int32_t h = s.Open("docs.NFQ\\a.NFX", kFlashOpenWrite);
        ASSERT_EQ(s.Write(h, "abc", 3), 3);
        s.Close(h);
        ASSERT_EQ(s.SetAttributes("docs.NFQ\\a.NFX", 1), 0);
    }

    static std::vector<std::uint8_t> Var(const char* name) {
        McsAddr data = 0;
        std::uint32_t size = 0;
        if (McsFindVar("main", name, nullptr, nullptr, &data, &size)) return {};
        const std::uint8_t* p = McsPtr(data, size);
        return {p, p + size};
    }

    // The store was reset: "main.NFQ" alone, a sound fresh main memory.
    static void ExpectReset(CFlashStore& s) {
        ASSERT_EQ(s.Folders().size(), 1u);
        EXPECT_EQ(s.Folders()[0]->name, "main.NFQ");
        EXPECT_TRUE(s.Folders()[0]->files.empty());
        ASSERT_NE(s.Image(), nullptr);
        McsBlockScope scope(s.Image());
        EXPECT_EQ(McsCheckStore(nullptr), 0);
        EXPECT_TRUE(Var("prog").empty());
        EXPECT_EQ(s.IsChanged(), 1);
    }

    // The image of a saved empty handheld, inflated: still in the handheld's
    // order and based at the saving block.
    std::vector<std::uint8_t> SavedEmptyImage() {
        CFlashStore s;
        s.Reset();
        const std::string path = Path("empty.vtl");
        EXPECT_EQ(s.Save(path.c_str()), 1);
        const std::string text = ReadText(path);
        const std::size_t at = 28 + 24;  // past the folder record and the image fields
        std::vector<std::uint8_t> image(kMcsBlockSize);
        uLongf produced = image.size();
        EXPECT_EQ(uncompress(image.data(), &produced,
                             reinterpret_cast<const Bytef*>(text.data() + at),
                             text.size() - at - 4),
                  Z_OK);
        return image;
    }
};

TEST_F(VtlFileTest, AnEmptyHandheldSavesAsItsRecords) {
    CFlashStore s;
    s.Reset();
    const std::string path = Path("empty.vtl");
    ASSERT_EQ(s.Save(path.c_str()), 1);
    const std::string text = ReadText(path);
    const std::string head = "0002" "0001" "01" "0008" "main.NFQ" "0000" "03" "00400000" "00080000";
    ASSERT_GT(text.size(), head.size() + 12);
    EXPECT_EQ(text.substr(0, head.size()), head);
    const std::uint32_t length =
        static_cast<std::uint32_t>(std::stoul(text.substr(head.size(), 8), nullptr, 16));
    ASSERT_EQ(text.size(), head.size() + 8 + length + 4);
    EXPECT_EQ(text.substr(text.size() - 4, 2), "04");

    // Every number value and raw byte, the check byte included, sums to 0.
    DocWriter sum;
    sum.Num(2, 4);
    sum.Num(1, 4);
    sum.Folder("main.NFQ");
    sum.Num(3, 2);
    sum.Num(0x400000, 8);
    sum.Num(kMcsBlockSize, 8);
    sum.Num(length, 8);
    sum.Raw(text.data() + head.size() + 8, length);
    sum.Num(4, 2);
    sum.Num(static_cast<std::uint32_t>(std::stoul(text.substr(text.size() - 2), nullptr, 16)), 2);
    EXPECT_EQ(sum.sum % 256, 0u);
    EXPECT_EQ(s.IsChanged(), 0);
}

TEST_F(VtlFileTest, TheScriptInflatesTheImageWithBigEndianHeaderWords) {
    CFlashStore s;
    s.Reset();
    const std::string path = Path("empty.vtl"), out = Path("image.bin"), words = Path("words");
    ASSERT_EQ(s.Save(path.c_str()), 1);
    const std::string command = std::string("python3 ") + TL_TOOLS_DIR + "/inflate_vtl_image.py " +
                                path + " " + out + " > " + words;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::vector<std::uint8_t> image = ReadBytes(out);
    ASSERT_EQ(image.size(), 524288u);
    // Used end at the regions, current folder "main", free limit and top at the end.
    EXPECT_EQ(ReadText(words), "00400960\n00400940\n00480000\n00480000\n00000000\nmain.NFQ 0\n");
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + 12, image.begin() + 16),
              (std::vector<std::uint8_t>{0x00, 0x48, 0x00, 0x00}));

    // The script refuses what the program refuses.
    std::string bad = ReadText(path);
    bad.back() ^= 1;
    WriteText(path, bad);
    EXPECT_NE(std::system(command.c_str()), 0);
}

class VtlRoundTripTest : public VtlFileTest, public ::testing::WithParamInterface<McsAddr> {};

TEST_P(VtlRoundTripTest, ASaveLoadsIntoABlockAtAnotherAddress) {
    CFlashStore a;
    Fill(a);
    const std::string first = Path("a.vtl");
    ASSERT_EQ(a.Save(first.c_str()), 1);

    CFlashStore b;
    b.Reset();
    b.Image()->SetBase(GetParam());
    ASSERT_EQ(b.Load(first.c_str()), 1);
    EXPECT_EQ(McsGetStoreBlock(), b.Image());  // its own image was current and stays so
    EXPECT_EQ(b.IsChanged(), 0);
    EXPECT_EQ(McsCheckStore(nullptr), 0);
    EXPECT_EQ(Var("prog"), std::vector<std::uint8_t>(kProgram, kProgram + sizeof kProgram));
    EXPECT_EQ(Var("x"), std::vector<std::uint8_t>(kReal, kReal + sizeof kReal));
    EXPECT_EQ(b.Image()->Get32(kMcsHdrTopStart), GetParam() + kMcsBlockSize);
    ASSERT_EQ(b.Folders().size(), 2u);
    const CFlashFile* f = b.FindFolder("docs.NFQ")->FindFile("a.NFX");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->data, (std::vector<std::uint8_t>{'a', 'b', 'c'}));
    EXPECT_EQ(f->attributes, 1);

    // Load, save, load, save gives the same bytes.
    const std::string second = Path("b.vtl"), third = Path("c.vtl");
    ASSERT_EQ(b.Save(second.c_str()), 1);
    CFlashStore c;
    c.Reset();
    c.Image()->SetBase(GetParam());
    ASSERT_EQ(c.Load(second.c_str()), 1);
    ASSERT_EQ(c.Save(third.c_str()), 1);
    EXPECT_EQ(ReadBytes(second), ReadBytes(third));
}

// Above and below the saving block's 0x400000; the second wraps around.
INSTANTIATE_TEST_SUITE_P(Bases, VtlRoundTripTest, ::testing::Values(0x01230000u, 0xFFF00000u));

TEST_F(VtlFileTest, AnotherStoresLoadAndSaveLeaveTheRunningBlockAlone) {
    CFlashStore other;
    Fill(other);
    const std::string path = Path("other.vtl"), bad = Path("bad.vtl");
    ASSERT_EQ(other.Save(path.c_str()), 1);
    WriteText(bad, "0002");

    CFlashStore running;
    running.Reset();
    ASSERT_EQ(McsStoreVar("main", "mine", 4, 4, nullptr), 0);
    CFlashStore exchange;
    for (const std::string& p : {path, bad}) {
        exchange.Load(p.c_str());
        EXPECT_EQ(McsGetStoreBlock(), running.Image()) << p;
        EXPECT_TRUE(Var("prog").empty()) << p;
        EXPECT_FALSE(Var("mine").empty()) << p;
    }
    ASSERT_EQ(exchange.Load(path.c_str()), 1);
    ASSERT_EQ(exchange.Save(Path("copy.vtl").c_str()), 1);
    EXPECT_EQ(McsGetStoreBlock(), running.Image());
    exchange.ActivateImage();
    EXPECT_FALSE(Var("prog").empty());
}

TEST_F(VtlFileTest, AFailedSaveKeepsTheOldFile) {
    CFlashStore s;
    s.Reset();
    const std::string path = Path("keep.vtl");
    ASSERT_EQ(s.Save(path.c_str()), 1);
    const std::vector<std::uint8_t> saved = ReadBytes(path);
    // A real too short to convert: the image cannot be written.
    ASSERT_EQ(McsStoreVar("main", "broken", 1, 4, nullptr), 0);
    EXPECT_EQ(s.Save(path.c_str()), 0);
    EXPECT_EQ(s.SaveError(), 0);  // no system error: the content failed
    EXPECT_EQ(ReadBytes(path), saved);
    EXPECT_EQ(Files(), std::vector<std::string>{"keep.vtl"});
    EXPECT_EQ(s.IsChanged(), 1);

    // The disk refuses the document half way through its bytes.
    ASSERT_EQ(McsDeleteVar("main", "broken"), 0);
    {
        test::FileSizeLimit limit(saved.size() / 2);
        EXPECT_EQ(s.Save(path.c_str()), 0);
    }
    // The system's reason is kept for the message that tells the user.
    EXPECT_EQ(s.SaveError(), EFBIG);
    EXPECT_EQ(ReadBytes(path), saved);
    EXPECT_EQ(Files(), std::vector<std::string>{"keep.vtl"});
    EXPECT_EQ(s.Save(Path("missing/keep.vtl").c_str()), 0);
    EXPECT_EQ(s.SaveError(), ENOENT);

    s.Clear();
    EXPECT_EQ(McsGetStoreBlock(), nullptr);
    EXPECT_EQ(s.Save(path.c_str()), 0);
    EXPECT_EQ(s.SaveError(), 0);  // nothing to save is no system error
    EXPECT_EQ(ReadBytes(path), saved);
}

TEST_F(VtlFileTest, AFlashImageLoadsOverTheFreshMainMemory) {
    CFlashStore s;
    s.Reset();
    ASSERT_EQ(McsStoreVar("main", "prog", 71, sizeof kProgram, kProgram), 0);
    McsStore* image = s.Image();
    DocWriter fls;
    fls.Num(1, 4);
    fls.Num(1, 4);
    fls.Folder("docs.NFQ", 1);
    fls.File("a.NFX", {7, 8});
    fls.File("a.NFX", {9});  // a second file of that name is dropped
    fls.Folder("docs.NFQ");  // and a second folder merges into the first
    fls.File("b.NFX", {});
    const std::string path = Path("old.fls");
    WriteText(path, fls.text);
    ASSERT_EQ(s.Load(path.c_str()), 1);
    EXPECT_EQ(s.Image(), image);
    EXPECT_EQ(Var("prog"), std::vector<std::uint8_t>(kProgram, kProgram + sizeof kProgram));
    ASSERT_EQ(s.Folders().size(), 1u);  // "main.NFQ" went with the load
    const CFlashFolder& docs = *s.Folders()[0];
    ASSERT_EQ(docs.files.size(), 2u);
    EXPECT_EQ(docs.files[0]->data, (std::vector<std::uint8_t>{7, 8}));
    EXPECT_EQ(docs.files[1]->name, "b.NFX");
}

TEST_F(VtlFileTest, DamagedDocumentsResetTheStore) {
    const std::vector<std::uint8_t> image = SavedEmptyImage();
    std::vector<std::uint8_t> shortImage(image.begin(), image.end() - 4);
    std::vector<std::uint8_t> longImage = image;
    longImage.resize(2 * kMcsBlockSize);
    // The used end one word further: the converter takes it, the store check
    // does not.
    std::vector<std::uint8_t> unsound = image;
    unsound[3] += 4;

    auto doc = [&](const std::function<void(DocWriter&)>& records) {
        DocWriter w;
        w.Num(2, 4);
        w.Num(1, 4);
        w.Folder("main.NFQ");
        records(w);
        return w.text;
    };
    auto good = [&](DocWriter& w) {
        w.Image(image, 0x400000);
        w.Check();
    };
    const std::string valid = doc(good);
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"wrong check byte", doc([&](DocWriter& w) {
             w.Image(image, 0x400000);
             w.Check(1);
         })},
        {"no check record", doc([&](DocWriter& w) { w.Image(image, 0x400000); })},
        {"no image record", doc([&](DocWriter& w) { w.Check(); })},
        {"cut inside the image", valid.substr(0, valid.size() / 2)},
        {"cut inside the check record", valid.substr(0, valid.size() - 1)},
        {"a byte after the check", valid + "0"},
        {"white space after the check", valid + "\n"},
        {"size field not the block's", doc([&](DocWriter& w) {
             w.Image(longImage, 0x400000, 2 * kMcsBlockSize);
             w.Check();
         })},
        {"size field that the data exceed", doc([&](DocWriter& w) {
             w.Image(longImage, 0x400000);
             w.Check();
         })},
        {"image inflating short", doc([&](DocWriter& w) {
             w.Image(shortImage, 0x400000);
             w.Check();
         })},
        {"compressed length past the end", doc([&](DocWriter& w) {
             w.Image(image, 0x400000, kMcsBlockSize, 0xFFFFFF00);
             w.Check();
         })},
        {"unsound main memory", doc([&](DocWriter& w) {
             w.Image(unsound, 0x400000);
             w.Check();
         })},
        {"file before any folder", [&] {
             DocWriter w;
             w.Num(2, 4);
             w.Num(0, 4);
             w.File("a", {1});
             good(w);
             return w.text;
         }()},
        {"empty name", doc([&](DocWriter& w) {
             w.Folder("");
             good(w);
         })},
        {"unknown tag", doc([&](DocWriter& w) {
             w.Num(7, 2);
             good(w);
         })},
        {"version 3", "0003" + valid.substr(4)},
        {"image in a flash image", "0001" + valid.substr(4)},
        {"empty file", ""},
    };
    CFlashStore s;
    const std::string path = Path("damaged.vtl");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(path, c.text);
        Fill(s);
        EXPECT_EQ(s.Load(path.c_str()), 0);
        ExpectReset(s);
    }
    EXPECT_EQ(s.Load(Path("missing.vtl").c_str()), 0);
    ExpectReset(s);

    // The same records load when sound, spare tags 5 and 6 included.
    WriteText(path, doc([&](DocWriter& w) {
                  w.Num(5, 2);
                  w.Num(6, 2);
                  good(w);
              }));
    EXPECT_EQ(s.Load(path.c_str()), 1);
    EXPECT_EQ(s.IsChanged(), 0);
}

TEST_F(VtlFileTest, FilesBeyondTheStoresLimitsAreRefused) {
    auto flash = [](int files, std::uint32_t firstSize, std::uint32_t secondSize) {
        DocWriter w;
        w.Num(1, 4);
        w.Num(1, 4);
        w.Folder("main.NFQ");
        for (int i = 0; i < files; ++i) w.File("f" + std::to_string(i), {});
        w.File("big1", std::vector<std::uint8_t>(firstSize, 1));
        w.File("big2", std::vector<std::uint8_t>(secondSize, 2));
        return w.text;
    };
    const std::string path = Path("limits.fls");
    CFlashStore s;
    // As many entries and bytes as the store can reach load ...
    WriteText(path, flash(370, kFlashCapacity / 2, kFlashCapacity - kFlashCapacity / 2));
    ASSERT_EQ(s.Load(path.c_str()), 1);
    EXPECT_EQ(s.EntryCount(), kFlashEntryLimit + 1);
    EXPECT_EQ(s.FreeSpace(), 0u);
    // ... one entry or one byte more does not.
    WriteText(path, flash(371, 1, 1));
    EXPECT_EQ(s.Load(path.c_str()), 0);
    ExpectReset(s);
    WriteText(path, flash(0, kFlashCapacity / 2, kFlashCapacity - kFlashCapacity / 2 + 1));
    EXPECT_EQ(s.Load(path.c_str()), 0);
    ExpectReset(s);
    // A size that the file does not hold fails before anything is allocated.
    DocWriter w;
    w.Num(1, 4);
    w.Num(1, 4);
    w.Folder("main.NFQ");
    w.Num(2, 2);
    w.Name("huge");
    w.Num(1, 2);
    w.Num(0, 2);
    w.Num(0xFFFFFFF0, 8);
    WriteText(path, w.text + "abc");
    EXPECT_EQ(s.Load(path.c_str()), 0);
    ExpectReset(s);
}

TEST_F(VtlFileTest, SnapshotAndResets) {
    CFlashStore s;
    s.Reset();
    EXPECT_EQ(s.IsChanged(), 1);  // a reset counts as a change
    s.ClearFolders();
    EXPECT_EQ(s.IsChanged(), 0);
    ASSERT_EQ(McsStoreVar("main", "v", 4, 8, nullptr), 0);
    EXPECT_EQ(s.IsChanged(), 1);
    ASSERT_EQ(McsDeleteVar("main", "v"), 0);
    EXPECT_EQ(s.IsChanged(), 0);

    ASSERT_EQ(McsStoreVar("main", "v", 4, 8, nullptr), 0);
    ASSERT_EQ(s.CreateFolder("keep.NFQ"), 0);
    s.ResetMemory();
    // The fresh block may reuse the old one's address: what matters is that it is
    // the registered store and holds a freshly formatted memory.
    ASSERT_NE(s.Image(), nullptr);
    EXPECT_EQ(McsGetStoreBlock(), s.Image());
    std::uint32_t bad = 0;
    EXPECT_EQ(McsCheckStore(&bad), 0);
    EXPECT_TRUE(Var("v").empty());
    EXPECT_EQ(s.Folders().size(), 1u);
    EXPECT_EQ(s.IsChanged(), 1);  // the folder's creation still counts
    s.ClearFolders();
    EXPECT_EQ(s.IsChanged(), 0);
}

}  // namespace
}  // namespace tl
