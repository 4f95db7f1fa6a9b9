// Replacing a file whole or not at all, and renaming without replacing.
#include "platform/file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/file_size_limit.h"

namespace tl::test {
namespace {

namespace fs = std::filesystem;

class FileReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(TL_TEST_OUTPUT_DIR) / "file_replace" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Path(const char* name) const { return (folder_ / name).string(); }
    static void Put(const std::string& path, const std::string& bytes, mode_t mode) {
        std::ofstream(path, std::ios::binary) << bytes;
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    }
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static mode_t Mode(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    // The folder's names: only the target may be there after a replacement.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

// What the process's file-creation mask leaves of 0644.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0644 & ~mask;
}

TEST_F(FileReplaceTest, ReplacesWholeKeepingTheOldModeOrGivingANewFile0644LessTheMask) {
    struct Case {
        const char* what;
        bool exists;
        mode_t mode;
        mode_t expected;
    };
    const Case cases[] = {
        {"a new file", false, 0, NewFileMode()},
        {"a private file", true, 0600, 0600},
        {"a script", true, 0755, 0755},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string target = Path("doc.vtl");
        fs::remove(target);
        if (c.exists) Put(target, "the old, longer content", c.mode);
        const FileReplaceError error = AtomicReplaceFile(target, std::string_view("new"));
        EXPECT_FALSE(error.Failed()) << error.Message();
        EXPECT_EQ(Get(target), "new");
        EXPECT_EQ(Mode(target), c.expected);
        EXPECT_EQ(Names(), std::vector<std::string>{"doc.vtl"});
    }
}

TEST_F(FileReplaceTest, AFailureLeavesTheTargetAndNoTemporaryAndSaysWhy) {
    const std::string target = Path("doc.vtl");
    Put(target, "old bytes", 0600);
    // A writer that fails halfway: some bytes are out, then it gives up.
    const FileReplaceError halfway = AtomicReplaceFile(target, [](const FileAppend& append) {
        append("new by", 6);
        return false;
    });
    EXPECT_TRUE(halfway.Failed());
    EXPECT_EQ(halfway.step, "write");
    EXPECT_EQ(Get(target), "old bytes");
    EXPECT_EQ(Names(), std::vector<std::string>{"doc.vtl"});
    {
        // The system refuses the rest of the bytes part way.
        FileSizeLimit limit(4);
        const FileReplaceError cut = AtomicReplaceFile(target, std::string_view("new and longer"));
        EXPECT_EQ(cut.code, EFBIG) << cut.Message();
        EXPECT_EQ(cut.step, "write");
    }
    EXPECT_EQ(Get(target), "old bytes");
    EXPECT_EQ(Names(), std::vector<std::string>{"doc.vtl"});

    // The folder cannot hold the temporary. Tests run as root, for whom a
    // folder without write permission is no obstacle; a folder that is a
    // plain file stops everyone.
    const std::string notFolder = Path("plain");
    Put(notFolder, "x", 0644);
    const FileReplaceError noFolder =
        AtomicReplaceFile(notFolder + "/doc.vtl", std::string_view("new"));
    EXPECT_EQ(noFolder.code, ENOTDIR) << noFolder.Message();
    EXPECT_EQ(Get(notFolder), "x");

    // The rename fails after the content is written: the target is a folder.
    const std::string folderTarget = Path("sub");
    fs::create_directory(folderTarget);
    Put(folderTarget + "/inside", "kept", 0644);
    const FileReplaceError onFolder = AtomicReplaceFile(folderTarget, std::string_view("new"));
    EXPECT_TRUE(onFolder.Failed());
    EXPECT_EQ(onFolder.step, "rename") << onFolder.Message();
    EXPECT_EQ(Get(folderTarget + "/inside"), "kept");
    EXPECT_EQ(Names(), (std::vector<std::string>{"doc.vtl", "plain", "sub"}));
}

TEST_F(FileReplaceTest, RenameNoReplaceRefusesAnExistingNameAndMovesToAFreeOne) {
    const std::string from = Path("a");
    const std::string taken = Path("b");
    Put(from, "first", 0644);
    Put(taken, "second", 0644);
    const FileReplaceError refused = RenameNoReplace(from, taken);
    EXPECT_EQ(refused.code, EEXIST) << refused.Message();
    EXPECT_EQ(Get(from), "first");
    EXPECT_EQ(Get(taken), "second");

    const FileReplaceError moved = RenameNoReplace(from, Path("c"));
    EXPECT_FALSE(moved.Failed()) << moved.Message();
    EXPECT_FALSE(fs::exists(from));
    EXPECT_EQ(Get(Path("c")), "first");
}

TEST_F(FileReplaceTest, StaleTemporariesOfTheTargetGoAndNothingElse) {
    // What a save killed before its rename leaves, beside names that only
    // look alike.
    const std::vector<std::string> kept = {"a.vtl", ".a.vtl.0123abcG.tmp", ".a.vtl.0123ABCD.tmp",
                                           ".a.vtl.0123abc.tmp", ".b.vtl.0123abcd.tmp",
                                           ".a.vtl.0123abcd.tmp.x", "a.vtl.0123abcd.tmp"};
    for (const std::string& name : kept) Put(Path(name.c_str()), "x", 0644);
    Put(Path(".a.vtl.0123abcd.tmp"), "half", 0644);
    Put(Path(".a.vtl.ffffffff.tmp"), "half", 0644);
    fs::create_directory(Path(".a.vtl.00000000.tmp"));
    EXPECT_EQ(RemoveStaleTemporaries(Path("a.vtl")), 2);
    std::vector<std::string> want = kept;
    want.push_back(".a.vtl.00000000.tmp");  // not a file a save makes
    std::sort(want.begin(), want.end());
    EXPECT_EQ(Names(), want);
    EXPECT_EQ(RemoveStaleTemporaries(Path("missing/a.vtl")), 0);
}

}  // namespace
}  // namespace tl::test
