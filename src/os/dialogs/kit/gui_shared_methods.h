// Small members of other subsystems' classes that the shared dialogs build:
// the Main file filter's test of application data, the clipboard text of a
// typed key text, the Notefolio editor's template-signal test and the
// shift-key cache's texts.
#pragma once

#include <cstdint>

#include "base/mb_string.h"
#include "base/os_clip_data.h"
#include "os/dialogs/filedialog/os_file_filter.h"

namespace tl {

struct McsVarRecord;

// Accepts the application data of one application and data kind.
class OsAppDataFileFilter : public OsFileFilter {
public:
    // Null names are empty texts.
    OsAppDataFileFilter(const char* appName, const char* dataKind);
    // The record is application data whose header names the filter's
    // application and data kind.
    bool AcceptInFolder(const McsVarRecord& record, const char* folder) const;
    bool AcceptInFolder(const char* folder, const McsVarRecord& record) override {
        return AcceptInFolder(record, folder);
    }

private:
    MbString appName_;
    MbString dataKind_;
};

// A typed text of several characters handed over as one paste: kind 12 as
// well as a text's kinds, and kind 11 while it holds a text.
class OsClipKeyText : public OsClipText {
public:
    static constexpr int kKeyTextKind = 12;
    static constexpr int kHeldKind = 11;

    explicit OsClipKeyText(const char* text) : OsClipText(text) {}
    bool IsKind(int kind) const override {
        return kind == kKeyTextKind || OsClipText::IsKind(kind);
    }
    bool IsHeld(int kind) const { return kind == kHeldKind && Text().ByteLength() > 0; }
};

// The signals of the template commands 3862-3880 and 3890-3913.
bool MthIsTemplateSignal(std::uint16_t messageType);

}  // namespace tl
