// The handheld clipboard between applications: the clipboard object's stored
// form in the variable "ClipData", which an application writes when it ends
// and reads when it starts.
#pragma once

#include <cstdint>
#include <memory>

#include "base/os_clip_data.h"

namespace tl {

class DataInStream;
class DataOutStream;

inline constexpr const char* kOsClipDataName = "ClipData";
inline constexpr const char* kOsClipDataFolder = "@APLWORK";
inline constexpr std::uint8_t kOsClipDataType = 78;
inline constexpr std::uint16_t kOsClipStoredVersion = 1;
// The stored kind of a clipboard object that holds nothing it can store.
inline constexpr std::uint16_t kOsClipStoredEmpty = 0xFFFF;

// Version, kind, then the text, the tree's stored form or the picture's.
void OsWriteClip(const OsClipData& clip, DataOutStream& out);
// A new clipboard object, or none for another version or a failed stream. An
// unknown kind latches 1509 and gives an empty object.
std::unique_ptr<OsClipData> OsReadClip(DataInStream& in);

// Writes the object to "ClipData"; with none, deletes the variable and
// answers false. True when the stream stayed good.
bool OsSaveClipData(const OsClipData* clip);
// The object stored in "ClipData"; none when it is missing or unreadable.
std::unique_ptr<OsClipData> OsLoadClipData();

}  // namespace tl
