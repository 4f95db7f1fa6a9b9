// Exported data installed into the running virtual handheld: the application
// each kind of item opens in, the message for data no application opens, and
// refused or failed imports that leave the handheld as it was.
#include <gtest/gtest.h>

#include <cstring>

#include "base/app_data_header.h"
#include "base/base_state.h"
#include "base/host_flash.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/var_stream.h"
#include "exchange/xch_messages.h"
#include "exchange/xch_state.h"
#include "exchange/xtl_file.h"
#include "exchange/xtl_test_support.h"
#include "gui/gui_app_handover.h"
#include "gui/gui_state.h"
#include "handheld/handheld.h"
#include "documents/flash_store.h"
#include "documents/host_state.h"

namespace tl::test {
namespace {

class XtlImportTest : public TempFolderFixture {
protected:
    void SetUp() override {
        TempFolderFixture::SetUp();
        HostResetState();
        HandheldResetAll();
        store.Reset();
        HostFlashSetCurrent(&store);
        GuiGlobals().os.setCurrentAppNumber = [this](int n) { application = n; };
        XchSetHostMessageBox([this](const std::string& text, XchMessageIcon icon) {
            messages.push_back(text);
            icons.push_back(icon);
        });
    }
    void TearDown() override {
        HostFlashResetCurrent();
        HostResetState();
        HandheldResetAll();
        TempFolderFixture::TearDown();
    }

    // Reads the parts back as a record, as the host does with a file.
    CExportedData Record(const XtlParts& parts) {
        const std::string path = Path("in.xtl");
        PutFile(path, EncodeXtl(parts));
        CExportedData record;
        EXPECT_EQ(record.Read(path), 1);
        return record;
    }
    static XtlParts Variable(const std::string& folder, const std::string& name, std::uint8_t type, Bytes data) {
        XtlParts p;
        p.folder = folder;
        p.name = name;
        p.header = VariableHeader(folder, name, static_cast<std::uint32_t>(data.size()), type);
        p.data = std::move(data);
        return p;
    }
    static XtlParts FlashFile(const std::string& folder, const std::string& name, Bytes data) {
        XtlParts p;
        p.kind = kXchStoreFlash;
        p.folder = folder;
        p.name = name;
        p.header = FlashHeader(static_cast<std::uint32_t>(data.size()), folder + "\\" + name);
        p.data = std::move(data);
        return p;
    }
    // The bytes of an application-data variable whose header names the
    // application and data type.
    static Bytes AppData(const char* application, const char* dataType) {
        {
            VarOutStream out("scratch", "main", 78);
            AppDataHeader header(application, dataType, 1, 0);
            for (int pass = 0; pass < 2; ++pass) {
                header.WriteTo(out);
                out.WriteU16(0);
                if (pass == 0) out.Finish();
            }
        }
        Bytes bytes = StoredData("main", "scratch");
        McsDeleteVar("main", "scratch");
        bytes.resize((bytes.size() + 3) / 4 * 4);
        return bytes;
    }
    static Bytes StoredData(const char* folder, const char* name) {
        McsAddr data = 0;
        std::uint32_t size = 0;
        if (McsFindVar(folder, name, nullptr, nullptr, &data, &size)) return {};
        const std::uint8_t* p = McsPtr(data, size);
        return Bytes(p, p + size);
    }
    static int Type(const char* folder, const char* name) {
        std::uint8_t type = 0;
        return McsFindVar(folder, name, &type, nullptr, nullptr, nullptr) == 0 ? type : -1;
    }
    Bytes FlashData(const std::string& path) {
        const std::int32_t handle = HostFlashOpen(path.c_str(), kFlashOpenRead);
        if (handle <= 0) return {};
        Bytes bytes(static_cast<std::size_t>(HostFlashHandleSize(handle)));
        HostFlashRead(handle, bytes.data(), static_cast<std::int32_t>(bytes.size()));
        HostFlashClose(handle);
        return bytes;
    }
    void PutFlash(const std::string& folder, const std::string& name, const Bytes& bytes) {
        HostFlashCreateFolder(folder.c_str());
        const std::string path = folder + "\\" + name;
        HostFlashCreateFile(path.c_str());
        const std::int32_t handle = HostFlashOpen(path.c_str(), kFlashOpenWrite);
        ASSERT_GT(handle, 0);
        HostFlashWrite(handle, bytes.data(), static_cast<std::int32_t>(bytes.size()));
        HostFlashClose(handle);
    }

    CFlashStore store;
    int application = -1;
    std::vector<std::string> messages;
    std::vector<XchMessageIcon> icons;
};

TEST_F(XtlImportTest, EachKindOfItemOpensInItsApplicationWithoutAMessage) {
    const struct {
        const char* what;
        XtlParts parts;
        int application;
    } cases[] = {
        {"a program", Variable("main", "prog", 71, {1, 2, 3, 4}), 14},
        {"a picture", Variable("pics", "pic", 77, Bytes(8, 0x11)), 13},
        {"a geometry", Variable("main", "geo", 84, {9, 9, 9, 9}), 7},
        {"a sheet", Variable("main", "sheet", 78, AppData("Spreadsheet", "Sheet")), 4},
        {"a Notefolio document", FlashFile("docs.NFQ", "note.NFX", {5, 6, 7}), 2},
    };
    for (const auto& c : cases) {
        application = -1;
        CExportedData record = Record(c.parts);
        ASSERT_EQ(record.Import(), 1) << c.what;
        EXPECT_EQ(record.ApplicationNumber(), c.application) << c.what;
        EXPECT_EQ(record.ReportImport(), 1);
        EXPECT_EQ(application, c.application) << c.what;
        EXPECT_STREQ(GuiLastFolderName(), c.parts.folder.c_str());
        EXPECT_STREQ(GuiLastFileName(), c.parts.name.c_str());
        if (c.parts.kind == kXchStoreMainMemory) {
            EXPECT_EQ(StoredData(c.parts.folder.c_str(), c.parts.name.c_str()), c.parts.data) << c.what;
            EXPECT_EQ(Type(c.parts.folder.c_str(), c.parts.name.c_str()), c.parts.header[36]) << c.what;
        } else {
            EXPECT_EQ(FlashData("docs.NFQ\\note.NFX"), c.parts.data);
        }
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(XtlImportTest, DataNoApplicationOpensIsReportedWithWhereItWent) {
    CExportedData notes = Record(Variable("main", "x", 78, AppData("Notefolio", "Doc")));
    ASSERT_EQ(notes.Import(), 1);
    EXPECT_EQ(notes.ApplicationNumber(), 0);
    notes.ReportImport();
    CExportedData number = Record(Variable("work", "abc", 3, {0, 0, 0, 0x2A}));
    ASSERT_EQ(number.Import(), 1);
    number.ReportImport();
    EXPECT_EQ(messages, (std::vector<std::string>{"Mem \"x\" was installed in Other Data folder \"main\"",
                                                  "Integer \"abc\" was installed in Other Data folder \"work\""}));
    EXPECT_EQ(icons[0], XchMessageIcon::kInformation);
    EXPECT_EQ(application, -1);
    // The folder was made for it.
    EXPECT_EQ(StoredData("work", "abc"), (Bytes{0, 0, 0, 0x2A}));
}

TEST_F(XtlImportTest, AFolderThatCannotBeMadeSendsTheVariableToMain) {
    // The folder table full.
    for (int i = 0; McsCreateFolder(("f" + std::to_string(i)).c_str(), nullptr) == 0; ++i) {}
    CExportedData record = Record(Variable("newone", "v", 3, {1, 2, 3, 4}));
    ASSERT_EQ(record.Import(), 1);
    EXPECT_EQ(StoredData("main", "v"), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(record.FolderName(), "main");
    record.ReportImport();
    EXPECT_EQ(messages, std::vector<std::string>{"Integer \"v\" was installed in Other Data folder \"main\""});
}

TEST_F(XtlImportTest, AFailedStoreKeepsTheOldVariableAndSaysSo) {
    ASSERT_EQ(McsStoreVar("main", "abc", 3, 4, Bytes{7, 7, 7, 7}.data()), 0);
    // Five bytes cannot be stored: the store refuses them.
    CExportedData record = Record(Variable("main", "abc", 4, {1, 2, 3, 4, 5}));
    EXPECT_EQ(record.Import(), 0);
    EXPECT_EQ(StoredData("main", "abc"), (Bytes{7, 7, 7, 7}));
    EXPECT_EQ(Type("main", "abc"), 3);
    // A folder made for a variable that did not go in goes again.
    CExportedData fresh = Record(Variable("newf", "abc", 4, {1, 2, 3, 4, 5}));
    EXPECT_EQ(fresh.Import(), 0);
    int index = 0;
    McsAddr entry = 0;
    EXPECT_NE(McsFindFolder("newf", &entry, &index), 0);
    EXPECT_EQ(messages, (std::vector<std::string>{"Float \"abc\" couldn't be installed in Other Data folder \"main\"",
                                                  "Float \"abc\" couldn't be installed in Other Data folder \"newf\""}));
    EXPECT_EQ(icons[0], XchMessageIcon::kWarning);

    // A locked variable stays, locked.
    ASSERT_EQ(McsLockVar("main", "abc"), 0);
    CExportedData locked = Record(Variable("main", "abc", 3, {1, 2, 3, 4}));
    EXPECT_EQ(locked.Import(), 0);
    EXPECT_EQ(StoredData("main", "abc"), (Bytes{7, 7, 7, 7}));
    std::uint8_t flags = 0;
    ASSERT_EQ(McsGetVarFlags("main", "abc", &flags), 0);
    EXPECT_TRUE(flags & kMcsFlagLocked);
}

TEST_F(XtlImportTest, TheSystemFolderIsNotImportedInto) {
    ASSERT_EQ(McsStoreVar("system", "setting", 3, 4, Bytes{1, 1, 1, 1}.data()), 0);
    CExportedData record = Record(Variable("system", "setting", 3, {2, 2, 2, 2}));
    EXPECT_EQ(record.Import(), 0);
    EXPECT_EQ(StoredData("system", "setting"), (Bytes{1, 1, 1, 1}));
    EXPECT_EQ(messages,
              std::vector<std::string>{"Integer \"setting\" can't be installed in the system folder \"system\""});
}

TEST_F(XtlImportTest, EmptyOrInvalidNamesAreRefusedBeforeAnythingIsDeleted) {
    PutFlash("main.NFQ", "keep.NFX", {1, 2, 3});
    const XtlParts refused[] = {
        FlashFile("main.NFQ", "", {4}),           // would name the whole folder
        FlashFile("", "keep.NFX", {4}),
        FlashFile("main.NFQ", "a*b", {4}),
        Variable("main", "", 3, {1, 2, 3, 4}),
        Variable("", "abc", 3, {1, 2, 3, 4}),
    };
    for (const XtlParts& p : refused) {
        CExportedData record = Record(p);
        EXPECT_EQ(record.Import(), 0) << p.folder << "\\" << p.name;
    }
    EXPECT_EQ(FlashData("main.NFQ\\keep.NFX"), (Bytes{1, 2, 3}));
    EXPECT_EQ(messages.size(), 5u);
    // A record that was never read has no kind and imports nothing.
    EXPECT_EQ(CExportedData().Import(), 0);
    EXPECT_EQ(messages.size(), 5u);
}

TEST_F(XtlImportTest, ANotefolioDocumentTooLargeForTheStoreKeepsTheOldOne) {
    PutFlash("main.NFQ", "note.NFX", {1, 2, 3});
    CExportedData record = Record(FlashFile("main.NFQ", "note.NFX", Bytes(6'000'000, 0x20)));
    EXPECT_EQ(record.Import(), 0);
    EXPECT_EQ(FlashData("main.NFQ\\note.NFX"), (Bytes{1, 2, 3}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Notefolio \"note\" couldn't be installed in Notefolio folder \"main\"");
    CExportedData fits = Record(FlashFile("main.NFQ", "note.NFX", {9, 9}));
    EXPECT_EQ(fits.Import(), 1);
    EXPECT_EQ(FlashData("main.NFQ\\note.NFX"), (Bytes{9, 9}));
}

TEST_F(XtlImportTest, TheHostReadsImportsAndRemembersTheFileThroughTheServices) {
    XchRegisterServices();
    const HostExportedDataServices& services = HostGlobals().exportedData;
    ASSERT_TRUE(services.read && services.setWriteBackTarget && services.clearWriteBackTarget);
    const std::string path = Path("prog.xtl");
    PutFile(path, EncodeXtl(Variable("main", "prog", 71, {1, 2, 3, 4})));
    PutFile(Path("bad.xtl"), Bytes{'V'});
    EXPECT_EQ(services.read(Path("bad.xtl")), nullptr);

    const std::shared_ptr<HostExportedData> data = services.read(path);
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->Import());
    services.setWriteBackTarget(path, data);
    data->FinishImport();
    EXPECT_EQ(application, 14);
    const XchWriteBackTargetRecord& target = XchGlobals().writeBack;
    EXPECT_EQ(target.kind, kXchStoreMainMemory);
    EXPECT_EQ(target.path, path);
    EXPECT_EQ(target.folder, "main");
    EXPECT_EQ(target.name, "prog");
    services.clearWriteBackTarget();
    EXPECT_EQ(XchGlobals().writeBack.kind, 0u);
    EXPECT_TRUE(XchGlobals().writeBack.path.empty());
    EXPECT_TRUE(XchGlobals().writeBack.name.empty());
}

}  // namespace
}  // namespace tl::test
