// The document templates of two file types that open no window of their own.
// Exported data (.xtl) handed to the running program goes into the virtual
// handheld, which then restarts; add-in applications (.tla) only need a
// template so that their file type is registered.
#pragma once

#include <string>

#include "documents/exported_data_services.h"

namespace tl {

class CQTallimorDocument;

class CExportedDataTemplate {
public:
    static constexpr int kFileTypeString = 145;
    static constexpr const char* kExtension = ".xtl";

    // Never a document: the data is imported into the running handheld,
    // which restarts to show it. A file that cannot be read or imported
    // changes nothing, and so does any file while the Exchange library has
    // not installed its reader.
    CQTallimorDocument* OpenDocumentFile(const std::string& path) const;
};

// The add-in application file type's classes; they add nothing.
class StubDoc {};
class StubFrame {};
class StubView {};

class CStubTemplate {
public:
    static constexpr int kFileTypeString = 148;
    static constexpr const char* kExtension = ".tla";

    // Add-in applications are installed through the Exchange window; the
    // file type opens no window here.
    CQTallimorDocument* OpenDocumentFile(const std::string&) const { return nullptr; }
};

}  // namespace tl
