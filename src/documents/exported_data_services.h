// What the host needs of the Exchange library to take in an exported-data
// (.xtl) file; the library fills it in at start-up.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tl {

// The contents of one exported-data file, as the Exchange library reads it.
class HostExportedData {
public:
    virtual ~HostExportedData() = default;
    // Stores the contents into the virtual handheld by their kind.
    virtual bool Import() = 0;
    // Tells where the data went, or makes the application the file names
    // the one to launch.
    virtual void FinishImport() = 0;
};

struct HostExportedDataServices {
    // The file's contents, or null when it cannot be read.
    std::function<std::shared_ptr<HostExportedData>(const std::string& path)> read;
    // Remembers the file, so that saved variables are written back into it.
    std::function<void(const std::string& path, std::shared_ptr<HostExportedData> data)>
        setWriteBackTarget;
    // Forgets that file: the running document is now another one.
    std::function<void()> clearWriteBackTarget;
};

// Installs the Exchange library's services (at start-up).
void HostSetExportedDataServices(HostExportedDataServices services);

}  // namespace tl
