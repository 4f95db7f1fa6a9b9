// Old main-memory images: import of versions 0 to 2, refusal of damaged
// files without touching the current block, and relocation with and without
// byte swapping.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/mcs_swap.h"
#include "base/mcs_vars.h"
#include "documents/mcs_block_scope.h"
#include "documents/mcs_image.h"
#include "support/host_fixture.h"

namespace tl {
namespace {

const std::uint8_t kProgram[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

std::uint32_t EntryPointer(const McsStore& s, int index) {
    return s.Get32(kMcsRegionsOffset - kMcsEntryBytes * static_cast<std::uint32_t>(index) +
                   kMcsEntRegion);
}

// A sound block at base with a program variable.
std::unique_ptr<McsStore> SoundBlock(McsAddr base) {
    auto block = std::make_unique<McsStore>(base);
    McsFormatStore(*block);
    McsBlockScope scope(block.get());
    EXPECT_EQ(McsStoreVar("main", "prog", 71, sizeof kProgram, kProgram), 0);
    return block;
}

std::vector<std::uint8_t> Word(std::uint32_t v, bool bigEndian) {
    std::vector<std::uint8_t> w(4);
    for (int i = 0; i < 4; ++i) w[bigEndian ? 3 - i : i] = static_cast<std::uint8_t>(v >> (8 * i));
    return w;
}

// An .mcs file of the block saved at its base, as the given version writes it.
std::vector<std::uint8_t> McsFile(McsStore& block, std::uint32_t version) {
    const bool v2 = version >= 2;
    if (v2) {
        EXPECT_EQ(McsSwapStore(block, kMcsSwapToHandheld), 0);
    }
    std::vector<std::uint8_t> file(kMcsImageMagic, kMcsImageMagic + 16);
    for (const auto& w : {Word(version, v2), Word(block.Base(), v2)})
        file.insert(file.end(), w.begin(), w.end());
    file.insert(file.end(), block.Bytes(), block.Bytes() + kMcsBlockSize);
    return file;
}

std::vector<std::uint8_t> ProgramOf(McsStore& block) {
    McsBlockScope scope(&block);
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar("main", "prog", nullptr, nullptr, &data, &size)) return {};
    const std::uint8_t* p = McsPtr(data, size);
    return {p, p + size};
}

using McsImageTest = test::HostFixture;

struct ImportCase {
    std::uint32_t version;
    McsAddr old;
    McsAddr target;
};

class McsImportTest : public McsImageTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(McsImportTest, ImportsRelocatedAndConverted) {
    const ImportCase c = GetParam();
    auto saved = SoundBlock(c.old);
    const std::uint32_t usedEnd = saved->Get32(kMcsHdrUsedEnd);
    std::vector<std::uint32_t> pointers;
    for (int i = 1; i <= kMcsFolderCount; ++i) pointers.push_back(EntryPointer(*saved, i));
    const std::string path = Path("old.mcs");
    WriteBytes(path, McsFile(*saved, c.version));

    McsStore target(c.target);
    McsBlockScope scope(&target);
    ASSERT_EQ(HostImportMcsImage(path.c_str()), 1);
    EXPECT_EQ(McsGetStoreBlock(), &target);
    EXPECT_EQ(McsCheckStore(nullptr), 0);
    EXPECT_EQ(ProgramOf(target), std::vector<std::uint8_t>(kProgram, kProgram + 16));
    const std::uint32_t d = c.target - c.old;
    EXPECT_EQ(target.Get32(kMcsHdrUsedEnd), usedEnd + d);
    EXPECT_EQ(target.Get32(kMcsHdrTopStart), c.target + kMcsBlockSize);
    EXPECT_EQ(target.Get32(kMcsHdrTracked), 0u);  // "none" stays none
    for (int i = 1; i <= kMcsFolderCount; ++i)
        EXPECT_EQ(EntryPointer(target, i), pointers[i - 1] + d) << i;
}

// Blocks below and above the saving one; the last wraps around 2^32.
INSTANTIATE_TEST_SUITE_P(Versions, McsImportTest,
                         ::testing::Values(ImportCase{0, 0x00A00000, 0x00400000},
                                           ImportCase{1, 0x00100000, 0x00400000},
                                           ImportCase{2, 0xFFF00000, 0x00100000}));

TEST_F(McsImageTest, DamagedFilesLeaveTheCurrentBlockAlone) {
    auto sound = SoundBlock(0x00A00000);
    const std::vector<std::uint8_t> v1 = McsFile(*sound, 1);

    auto badVersion = v1;
    badVersion[16] = 3;  // 03 00 00 00
    auto badMagic = v1;
    badMagic[15] = ' ';
    const std::vector<std::uint8_t> shortImage(v1.begin(), v1.end() - 1);
    auto unsound = SoundBlock(0x00A00000);
    unsound->Put32(kMcsHdrUsedEnd, unsound->Get32(kMcsHdrUsedEnd) + 4);
    // The real's data are too short to convert from the handheld's order.
    auto unconvertible = std::make_unique<McsStore>(0x00A00000);
    McsFormatStore(*unconvertible);
    {
        McsBlockScope scope(unconvertible.get());
        ASSERT_EQ(McsStoreVar("main", "x", 1, 4, nullptr), 0);
    }
    auto asVersion2 = McsFile(*unconvertible, 1);
    asVersion2[16] = 0;
    asVersion2[19] = 2;

    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"version 03 00 00 00", badVersion},
        {"magic without its zero byte", badMagic},
        {"short image", shortImage},
        {"unsound main memory", McsFile(*unsound, 1)},
        {"data that do not convert", asVersion2},
        {"header only", std::vector<std::uint8_t>(v1.begin(), v1.begin() + 24)},
    };
    McsStore target;
    McsFormatStore(target);
    McsBlockScope scope(&target);
    ASSERT_EQ(McsStoreVar("main", "mine", 4, 8, nullptr), 0);
    const std::vector<std::uint8_t> before(target.Bytes(), target.Bytes() + kMcsBlockSize);
    const std::string path = Path("bad.mcs");
    for (const auto& c : cases) {
        WriteBytes(path, c.bytes);
        EXPECT_EQ(HostImportMcsImage(path.c_str()), 0) << c.what;
        EXPECT_EQ(std::memcmp(target.Bytes(), before.data(), kMcsBlockSize), 0) << c.what;
    }
    EXPECT_EQ(HostImportMcsImage(Path("missing.mcs").c_str()), 0);
    McsSetStoreBlock(nullptr);
    WriteBytes(path, v1);
    EXPECT_EQ(HostImportMcsImage(path.c_str()), 0);
}

// The header and folder pointers of a block saved at old, relocated to a block
// at 0x00400000, give the same words whether they came little- or big-endian.
TEST_F(McsImageTest, RelocationSwapsOnlyWhatIsBigEndian) {
    for (const McsAddr old : {McsAddr{0x00120000}, McsAddr{0x7FF00000}}) {
        for (const bool bigEndian : {false, true}) {
            SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
            auto block = SoundBlock(old);
            block->Put32(kMcsHdrTracked, block->Get32(kMcsHdrUsedEnd) - 8);
            const std::uint32_t usedEnd = block->Get32(kMcsHdrUsedEnd);
            const std::uint32_t main = EntryPointer(*block, kMcsFolderMain);
            McsBlockScope scope(block.get());
            if (bigEndian) {
                HostSwapMcsHeader();
                HostSwapMcsFolderTable();
                EXPECT_NE(block->Get32(kMcsHdrTopStart), old + kMcsBlockSize);
            }
            block->SetBase(0x00400000);
            HostRelocateSwapMcsImage(old);
            const std::uint32_t d = 0x00400000 - old;
            EXPECT_EQ(block->Get32(kMcsHdrUsedEnd), usedEnd + d);
            EXPECT_EQ(block->Get32(kMcsHdrTracked), usedEnd - 8 + d);
            EXPECT_EQ(EntryPointer(*block, kMcsFolderMain), main + d);
            EXPECT_EQ(block->Get32(kMcsHdrFreeLimit), 0x00400000 + kMcsBlockSize);
            EXPECT_EQ(McsCheckStore(nullptr), 0);
        }
    }
}

}  // namespace
}  // namespace tl
