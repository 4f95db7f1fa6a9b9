// Replacing a file whole or not at all. The new bytes go to a temporary file
// beside the target (so the rename stays on one file system), which is
// flushed to disk and renamed over the target, and then the folder is
// flushed so the rename itself survives a power cut. A reader sees either the
// old file or the new one, never a short one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tl {

// Why a replacement or a rename failed: the step and the system's error
// number. A default value means success.
struct FileReplaceError {
    int code = 0;      // errno; 0 when nothing failed
    std::string step;  // "create the temporary", "write", "rename", ...

    bool Failed() const { return code != 0; }
    // "rename: File exists"; empty on success.
    std::string Message() const;
};

// Appends bytes to the temporary: false when they could not all be written.
using FileAppend = std::function<bool(const void* data, std::size_t n)>;
// Produces the file's content through the append function; answering false
// abandons the replacement.
using FileContentWriter = std::function<bool(const FileAppend& append)>;

// Replaces the file at path by the bytes. The old file's permission bits are
// kept; a new file gets 0644 less the process's file-creation mask. On any
// failure the target is as it was and no temporary is left.
FileReplaceError AtomicReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes);
FileReplaceError AtomicReplaceFile(const std::string& path, std::string_view bytes);
// The same with the content streamed by a writer; a writer that fails (or an
// append that does) leaves the target untouched.
FileReplaceError AtomicReplaceFile(const std::string& path, const FileContentWriter& write);

// Removes the temporaries that replacements of path left behind when the
// process was killed before their rename: the hidden ".<name>.<8 hex
// digits>.tmp" files beside it. Only the file's one writer may call it.
// The number removed.
int RemoveStaleTemporaries(const std::string& path);

// Renames from to to unless something is at to already (EEXIST, both left
// as they were). On a file system without the exclusive rename, a second
// name is made and the first removed.
FileReplaceError RenameNoReplace(const std::string& from, const std::string& to);

}  // namespace tl
