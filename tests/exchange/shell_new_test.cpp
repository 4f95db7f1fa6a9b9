// The desktop's new-document entry on a recording registry: what is kept and
// removed, the template written once on a store of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "exchange/xch_shell_new.h"
#include "exchange/xtl_test_support.h"
#include "documents/flash_store.h"
#include "documents/mcs_block_scope.h"

namespace tl::test {
namespace {

struct RecordingRegistry final : ShellNewRegistry {
    bool OpenKey(const std::string& key) override {
        log.push_back("open " + key);
        return hasVtlKey && key == ".vtl\\ShellNew";
    }
    void DeleteValue(const std::string& name) override { log.push_back("delete value " + name); }
    void SetString(const std::string& name, const std::string& value) override {
        log.push_back("set " + name + "=" + value);
    }
    void CloseKey() override { log.push_back("close"); }
    void DeleteKey(const std::string& key) override { log.push_back("delete key " + key); }
    std::string TemplateFolder() override { return folder; }

    bool hasVtlKey = true;
    std::string folder;
    std::vector<std::string> log;
};

const std::vector<std::string> kStaleDeletes = {"delete key .mcs\\ShellNew", "delete key .fls\\ShellNew",
                                                "delete key .xtl\\ShellNew", "delete key .tla\\ShellNew"};

std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ShellNewTest : public TempFolderFixture {};

TEST_F(ShellNewTest, WithoutTheDocumentsKeyNothingIsWrittenButTheOldKindsGo) {
    RecordingRegistry registry;
    registry.hasVtlKey = false;
    registry.folder = dir;
    XchRegisterShellNew(registry);
    EXPECT_EQ(registry.log, Then({"open .vtl\\ShellNew"}, kStaleDeletes));
    EXPECT_TRUE(Names().empty());
}

TEST_F(ShellNewTest, TheTemplateIsAnEmptyDocumentWrittenOnceOnAStoreOfItsOwn) {
    McsStore running;
    McsBlockScope current(&running);
    RecordingRegistry registry;
    registry.folder = dir;
    XchRegisterShellNew(registry);
    const std::string path = Path(kXchShellNewTemplate);
    EXPECT_EQ(registry.log, Then({"open .vtl\\ShellNew", "delete value NullFile", "set Filename=" + path, "close"},
                                 kStaleDeletes));
    EXPECT_EQ(McsGetStoreBlock(), &running);
    {
        CFlashStore loaded;
        ASSERT_EQ(loaded.Load(path.c_str()), 1);
        ASSERT_EQ(loaded.Folders().size(), 1u);
        EXPECT_EQ(loaded.Folders()[0]->name, "main.NFQ");
        EXPECT_TRUE(loaded.Folders()[0]->files.empty());
        loaded.Clear();
    }
    McsSetStoreBlock(&running);
    // One already there is left as it is; only the entry is refreshed.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "mine";
    registry.log.clear();
    XchRegisterShellNew(registry);
    EXPECT_EQ(ReadAll(path), "mine");
    EXPECT_EQ(registry.log[2], "set Filename=" + path);
}

TEST_F(ShellNewTest, AMissingTemplateFolderStoresNoEntry) {
    RecordingRegistry registry;
    registry.folder = Path("Templates");
    XchRegisterShellNew(registry);
    EXPECT_EQ(registry.log, Then({"open .vtl\\ShellNew", "delete value NullFile", "close"}, kStaleDeletes));
    // Nor does the program without a registry of its own.
    XchRegisterShellNew();
    EXPECT_TRUE(Names().empty());
}

}  // namespace
}  // namespace tl::test
