// The record file under the host's own formats (.vtl, .fls, .mcs, .xtl):
// numbers as fixed-width lower-case hexadecimal text, blocks as raw bytes, and
// an 8-bit running sum of every byte that passes, from which the formats make
// a trailing check byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tl {

class CHexRecordFile {
public:
    CHexRecordFile() = default;
    // A file being written that was not closed is dropped.
    ~CHexRecordFile() {
        Fail();
        Close();
    }
    CHexRecordFile(const CHexRecordFile&) = delete;
    CHexRecordFile& operator=(const CHexRecordFile&) = delete;

    // Clears the sum and opens path. Writing collects the bytes, which Close
    // puts in the file's place whole (platform/file_replace.h) only when
    // every write succeeded, so a failed save leaves the old file as it was.
    // Opening for writing fails when path's folder cannot take a file. The
    // ok flag tells whether the file opened.
    bool Open(const char* path, bool write);
    // Closes the file, keeping a written one only while the ok flag is set;
    // returns the ok flag (0 also when keeping the file failed).
    bool Close();
    // Marks the file failed: later operations do nothing and Close drops what
    // was written.
    void Fail() { ok_ = false; }

    bool IsOk() const { return ok_; }
    // Why the last write's Open or Close failed: the system's error number
    // (0 when the file was written, or failed for its content).
    int WriteError() const { return writeError_; }
    // Numbers of fixed width only (see ReadByte); off after Open.
    void SetStrict(bool strict) { strict_ = strict; }
    std::uint8_t Sum() const { return static_cast<std::uint8_t>(sum_); }
    // HexRecordNegateSum under its other name.
    std::uint8_t TakeCheckByte();

    // The value's low 8, 16 or 32 bits as 2, 4 or 8 digits.
    void WriteByte(std::uint32_t value) { WriteNumber(value, 2); }
    void WriteWord(std::uint32_t value) { WriteNumber(value, 4); }
    void WriteLong(std::uint32_t value) { WriteNumber(value, 8); }
    // A block of zero bytes fails.
    bool WriteRaw(const void* data, std::size_t n);

    // White space before a number is skipped; up to 2, 4 or 8 digits of
    // either case are taken, and at least one must be there. In strict mode
    // a number is exactly its 2, 4 or 8 digits, with nothing before them.
    bool ReadByte(std::uint8_t* out);
    bool ReadWord(std::uint16_t* out);
    bool ReadLong(std::uint32_t* out);
    // A short read or a block of zero bytes fails.
    bool ReadRaw(void* data, std::size_t n);

    // Reading: the bytes after the position.
    std::uint64_t BytesLeft();
    // Reading: true when no byte is left; with skipSpace, white space is
    // passed first.
    bool AtEnd(bool skipSpace);

private:
    void WriteNumber(std::uint32_t value, int digits);
    bool ReadNumber(int digits, std::uint32_t* out);
    void AddToSum(std::uint32_t value, int bytes);
    void AddBlockToSum(const void* data, std::size_t n);
    bool Discard();
    friend std::uint8_t HexRecordNegateSum(CHexRecordFile& file);

    bool write_ = false;
    bool ok_ = false;
    bool strict_ = false;
    std::uint32_t sum_ = 0;
    std::FILE* file_ = nullptr;
    std::uint64_t size_ = 0;  // of a file being read
    std::string path_;        // the file a write replaces
    std::string out_;         // and the bytes written so far
    bool writing_ = false;    // a write is open
    int writeError_ = 0;
};

// Replaces the file's sum by its two's complement and returns it: the check
// byte that makes the bytes of a whole file sum to 0.
std::uint8_t HexRecordNegateSum(CHexRecordFile& file);

inline std::uint8_t CHexRecordFile::TakeCheckByte() {
    return HexRecordNegateSum(*this);
}

}  // namespace tl
