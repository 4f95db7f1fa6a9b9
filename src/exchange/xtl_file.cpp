#include "exchange/xtl_file.h"

#include <cstring>
#include <memory>

#include "base/app_data_header.h"
#include "base/host_flash.h"
#include "base/mcs_status.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/var_stream.h"
#include "documents/exported_data_services.h"
#include "documents/flash_paths.h"
#include "documents/hex_record_file.h"
#include "documents/variable_copy.h"
#include "exchange/xch_messages.h"
#include "exchange/xch_names.h"
#include "exchange/xch_state.h"
#include "exchange/xch_text.h"
#include "gui/gui_app_handover.h"
#include "gui/gui_os_services.h"

namespace tl {

namespace {

constexpr std::uint8_t kTypeProgram = 71;
constexpr std::uint8_t kTypeGeometry = 84;
constexpr char kSystemFolder[] = "system";
constexpr char kFallbackFolder[] = "main";

void WriteName(CHexRecordFile& file, const std::string& name) {
    file.WriteByte(static_cast<std::uint32_t>(name.size() + 1));
    file.WriteRaw(name.c_str(), name.size() + 1);
}

void WriteBlock(CHexRecordFile& file, const XchBytes& bytes) {
    file.WriteLong(static_cast<std::uint32_t>(bytes.size()));
    file.WriteRaw(bytes.data(), bytes.size());
}

// A length byte and its bytes; the name is what comes before the first NUL.
bool ReadName(CHexRecordFile& file, std::string& name) {
    std::uint8_t length = 0;
    if (!file.ReadByte(&length) || length == 0 || length > file.BytesLeft()) return false;
    char bytes[256];
    if (!file.ReadRaw(bytes, length)) return false;
    name.assign(bytes, strnlen(bytes, length));
    return true;
}

bool ReadBlock(CHexRecordFile& file, XchBytes& bytes) {
    std::uint32_t size = 0;
    if (!file.ReadLong(&size) || size == 0 || size > file.BytesLeft()) return false;
    bytes.resize(size);
    return file.ReadRaw(bytes.data(), size);
}

// A header as the back-ends make them for the kind.
bool HeaderFits(std::uint32_t kind, const XchBytes& header) {
    if (kind == kXchStoreMainMemory) return header.size() == kXtlVariableHeaderBytes;
    if (kind == kXchStoreFlash)
        return header.size() >= kXtlFlashHeaderBytes && header.size() == kXtlFlashHeaderBytes + header[7];
    return true;
}

// A flash file's contents and attributes, to put back when its replacement
// fails.
struct FlashFileCopy {
    bool held = false;
    XchBytes bytes;
    std::uint16_t attributes = kFlashAttrNormal;

    void Take(const std::string& path) {
        std::uint32_t size = 0;
        int type = 0;
        if (HostFlashGetInfo(path.c_str(), &size, &type, &attributes) != 0 || type != kFlashTypeFile) return;
        const std::int32_t handle = HostFlashOpen(path.c_str(), kFlashOpenRead);
        if (handle <= 0) return;
        bytes.resize(size);
        held = size == 0 ||
               HostFlashRead(handle, bytes.data(), static_cast<std::int32_t>(size)) == static_cast<std::int32_t>(size);
        HostFlashClose(handle);
    }
    void PutBack(const std::string& path) const {
        HostFlashDelete(path.c_str());
        HostFlashCreateFile(path.c_str());
        const std::int32_t handle = HostFlashOpen(path.c_str(), kFlashOpenWrite);
        if (handle <= 0) return;
        if (!bytes.empty()) HostFlashWrite(handle, bytes.data(), static_cast<std::int32_t>(bytes.size()));
        HostFlashClose(handle);
        HostFlashSetAttributes(path.c_str(), attributes);
    }
};

// The host's view of a record.
class CHostExportedData final : public HostExportedData {
public:
    bool Import() override { return record.Import() == 1; }
    void FinishImport() override { record.ReportImport(); }

    CExportedData record;
};

}  // namespace

int XchWriteXtl(const std::string& path, std::uint32_t kind, const std::string& folder, const std::string& name,
                const XchBytes& header, const XchBytes& data) {
    if (folder.size() > kXtlNameMaxBytes || name.size() > kXtlNameMaxBytes) return 0;
    CHexRecordFile file;
    file.Open(path.c_str(), true);
    file.WriteRaw(kXtlMagic, kXtlMagicBytes);
    file.WriteLong(kind);
    WriteName(file, folder);
    WriteName(file, name);
    WriteBlock(file, header);
    WriteBlock(file, data);
    file.WriteByte(file.TakeCheckByte());
    return file.Close() ? 1 : 0;
}

int CExportedData::Read(const std::string& path) {
    CHexRecordFile file;
    if (!file.Open(path.c_str(), false)) return 0;
    file.SetStrict(true);
    char magic[kXtlMagicBytes];
    if (!file.ReadRaw(magic, sizeof magic) || std::memcmp(magic, kXtlMagic, kXtlMagicBytes) != 0) return 0;
    std::uint32_t kind = 0;
    std::string folder, name;
    XchBytes header, data;
    if (!file.ReadLong(&kind) || !ReadName(file, folder) || !ReadName(file, name) || !ReadBlock(file, header) ||
        !HeaderFits(kind, header) || !ReadBlock(file, data))
        return 0;
    const std::uint8_t check = file.TakeCheckByte();
    std::uint8_t stored = 0;
    if (!file.ReadByte(&stored) || stored != check) return 0;
    kind_ = kind;
    folder_ = std::move(folder);
    name_ = std::move(name);
    header_ = std::move(header);
    data_ = std::move(data);
    return 1;
}

std::string CExportedData::TypeName() const {
    if (kind_ == kXchStoreFlash) return "Notefolio";
    if (kind_ == kXchStoreMainMemory && header_.size() > kXtlTypeByte)
        return XchVariableTypeName(header_[kXtlTypeByte]);
    return {};
}

int CExportedData::Import() {
    if (kind_ == kXchStoreFlash) return ImportFlashFile();
    if (kind_ == kXchStoreMainMemory) return ImportVariable();
    return 0;
}

namespace {

// Says that the item could not be installed, and where it was meant to go.
void ReportFailure(const CExportedData& record, const char* area) {
    XchShowHostMessage(XchFormat("%s \"%s\" couldn't be installed in %s folder \"%s\"",
                                 {record.TypeName(), XchDisplayNameOfStored(record.VariableName()), area,
                                  XchDisplayNameOfStored(record.FolderName())}),
                       XchMessageIcon::kWarning);
}

}  // namespace

int CExportedData::ImportFlashFile() {
    // An empty name would make the path of the whole folder, which the delete
    // below would remove with everything in it.
    if (folder_.empty() || name_.empty() || !HostFlashNameIsValid(folder_.c_str()) ||
        !HostFlashNameIsValid(name_.c_str())) {
        ReportFailure(*this, "Notefolio");
        return 0;
    }
    const std::string path = folder_ + "\\" + name_;
    FlashFileCopy old;
    old.Take(path);
    HostFlashDelete(path.c_str());
    HostFlashCreateFolder(folder_.c_str());
    HostFlashCreateFile(path.c_str());
    const std::int32_t handle = HostFlashOpen(path.c_str(), kFlashOpenWrite);
    if (handle <= 0) {
        if (old.held) old.PutBack(path);
        ReportFailure(*this, "Notefolio");
        return 0;
    }
    // A short write (the store is full) would leave a cut document behind.
    const bool written =
        HostFlashWrite(handle, data_.data(), static_cast<std::int32_t>(data_.size())) ==
        static_cast<std::int32_t>(data_.size());
    HostFlashClose(handle);
    if (!written) {
        HostFlashDelete(path.c_str());
        if (old.held) old.PutBack(path);
        ReportFailure(*this, "Notefolio");
        return 0;
    }
    application_ = kXchAppNotefolio;
    return 1;
}

int CExportedData::ImportVariable() {
    if (header_.size() <= kXtlTypeByte || folder_.empty() || name_.empty()) {
        ReportFailure(*this, "Other Data");
        return 0;
    }
    // The system's own settings and results are not replaced from outside.
    if (folder_ == kSystemFolder) {
        XchShowHostMessage(XchFormat("%s \"%s\" can't be installed in the system folder \"system\"",
                                     {TypeName(), XchTokensToText(name_)}),
                           XchMessageIcon::kWarning);
        return 0;
    }
    std::string folder = folder_;
    int index = 0;
    const int created = McsCreateFolder(folder.c_str(), &index);
    if (created != kMcsOk && created != kMcsErrFolderExists) folder = kFallbackFolder;
    const std::uint8_t type = header_[kXtlTypeByte];
    HostVariableCopy old;
    old.Take(folder.c_str(), name_.c_str());
    McsDeleteVar(folder.c_str(), name_.c_str());
    if (McsStoreVar(folder.c_str(), name_.c_str(), type, DataSize(), data_.data()) != kMcsOk) {
        old.PutBack(folder.c_str(), name_.c_str());
        if (created == kMcsOk) McsDeleteFolder(folder.c_str());
        ReportFailure(*this, "Other Data");
        return 0;
    }
    // The item is where it went; the report and the write-back follow it.
    folder_ = folder;
    SetApplicationForType(type);
    return 1;
}

void CExportedData::SetApplicationForType(std::uint8_t type) {
    switch (type) {
        case kTypeProgram: application_ = kXchAppProgram; break;
        case kOsTypePicture:
            application_ = kXchAppPictureEditor;
            break;
        case kOsTypeAppData:
            if (IsSpreadsheetData()) application_ = kXchAppSpreadsheet;
            break;
        case kTypeGeometry: application_ = kXchAppGeometry; break;
        default: break;
    }
}

int CExportedData::IsSpreadsheetData() {
    VarInStream in(name_.c_str(), folder_.c_str(), kOsTypeAppData);
    AppDataHeader header("Spreadsheet", "Sheet", 0, 0);
    header.ReadFrom(in);
    return in.IsGood() ? 1 : 0;
}

int CExportedData::ReportImport() {
    if (application_ > 0) {
        GuiSetLastFileNames(folder_.c_str(), name_.c_str());
        GuiOsSetCurrentAppNumber(application_);
        return 1;
    }
    XchShowHostMessage(XchFormat("%s \"%s\" was installed in Other Data folder \"%s\"",
                                 {TypeName(), XchTokensToText(name_), XchTokensToText(folder_)}),
                       XchMessageIcon::kInformation);
    return 1;
}

void XchSetWriteBackTarget(const std::string& path, const CExportedData& record) {
    XchWriteBackTargetRecord& target = XchGlobals().writeBack;
    target.kind = record.Kind();
    target.path = path;
    target.folder = record.FolderName();
    target.name = record.VariableName();
}

void XchClearWriteBackTarget() {
    XchGlobals().writeBack = XchWriteBackTargetRecord{};
}

void XchRegisterServices() {
    HostExportedDataServices services;
    services.read = [](const std::string& path) -> std::shared_ptr<HostExportedData> {
        auto data = std::make_shared<CHostExportedData>();
        if (!data->record.Read(path)) return nullptr;
        return data;
    };
    services.setWriteBackTarget = [](const std::string& path, std::shared_ptr<HostExportedData> data) {
        if (const auto* ours = dynamic_cast<const CHostExportedData*>(data.get()))
            XchSetWriteBackTarget(path, ours->record);
    };
    services.clearWriteBackTarget = [] { XchClearWriteBackTarget(); };
    HostSetExportedDataServices(std::move(services));
}

}  // namespace tl
