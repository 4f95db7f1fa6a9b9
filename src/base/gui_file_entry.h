#pragma once

#include <cstdint>
#include <string>

namespace tl {

// Base of every stream device: the storage end of a data stream, aimed at a
// main-memory variable or a storage file by folder and name. It keeps the outcome
// of the last failing operation (a storage code, a handheld message id, or -1 for
// a text of its own) and declares the storage operations with neutral defaults.
//
// The names are held as byte strings of handheld text; a null text reads as "".
class GuiFileEntry {
public:
    virtual ~GuiFileEntry() = default;
    GuiFileEntry(const GuiFileEntry&) = delete;
    GuiFileEntry& operator=(const GuiFileEntry&) = delete;

    virtual std::string& GetName(std::string& out) const;
    virtual std::string& GetFolder(std::string& out) const;
    virtual const char* NameText() const { return name_.c_str(); }
    virtual const char* FolderText() { return folder_.c_str(); }
    // Both reset the status code and the message-id bit.
    virtual void SetName(const char* text);
    virtual void SetFolder(const char* text);
    virtual void Open(int forWriting, uint32_t size);
    virtual void Close() {}
    virtual void Reattach() {}
    virtual int Exists() { return 0; }
    virtual uint32_t Size() { return 0; }
    virtual int Read(void* buffer, uint32_t n);
    virtual int Write(const void* buffer, uint32_t n);
    // Checks the new names and re-aims the device; a failed check is stored and
    // returned and leaves names and open state alone.
    virtual int32_t MoveTo(const char* name, const char* folder);
    virtual int32_t MoveToFolder(const char* folder);
    virtual int32_t Delete() { return 0; }
    virtual int32_t CheckName(const char* text);
    virtual int32_t CheckFolderName(const char* text);
    virtual std::string& GetErrorText(std::string& out);
    // The lock operations of extended devices; reached only through
    // SetLockIfExtended or with the extended bit set.
    virtual int32_t SetLock(int on);
    virtual int32_t GetLock(int* locked);

    // Aims the device at another entry without any check (closing it first).
    void Rename(const char* name, const char* folder);
    // The first failing name check (the name's, then the folder's), else 0.
    int32_t CompareNames();
    // Stores the code; 0 also clears the message-id bit. The open bit stays.
    int32_t SetHandle(int32_t code);
    void SetErrorText(const char* text);
    // Shows GetErrorText in the OS message box titled "ERROR!".
    void ShowError();
    int32_t SetLockIfExtended(int on);

    int32_t StatusCode() const { return status_; }
    const std::string& ErrorText() const { return errorText_; }
    bool IsOpen() const { return open_; }
    bool IsMessageId() const { return messageId_; }
    bool IsExtended() const { return extended_; }

    // Message id of the error box title.
    static constexpr uint16_t kErrorTitleMessage = 340;

protected:
    // Only devices are built.
    GuiFileEntry() = default;

    void SetOpenBit(bool on) { open_ = on; }
    void SetMessageIdBit(bool on) { messageId_ = on; }
    void SetExtendedBit(bool on) { extended_ = on; }

private:
    int32_t status_ = 0;
    // Destroyed folder first, then name, then error text.
    std::string errorText_;
    std::string name_;
    std::string folder_;
    bool open_ = false;
    bool messageId_ = false;
    bool extended_ = false;
};

}  // namespace tl
