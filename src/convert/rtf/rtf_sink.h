// Where a finished Rich Text document goes: the desktop clipboard or a file.
// The host implements it; tests record what arrives.
#pragma once

#include <string>
#include <string_view>

namespace tl {

class RtfSink {
public:
    virtual ~RtfSink() = default;
    // The document as the clipboard's only content; false when it could not
    // be placed there.
    virtual bool PutOnClipboard(std::string_view document) = 0;
    // The bytes as the whole file; false when it could not be written.
    virtual bool WriteFile(const std::string& path, std::string_view bytes) = 0;
};

}  // namespace tl
