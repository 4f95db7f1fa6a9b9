// The variable images of strip data: each holds one main-memory variable of
// its own in "@REV2", under a generated six-letter name, whose bytes travel
// inside the notebook document. The system image holds a backup of the whole
// "system" folder for the applications that keep their data there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tl {

class DataInStream;
class DataOutStream;

inline constexpr const char* kNfoImageFolder = "@REV2";
inline constexpr std::uint8_t kNfoTypeAppData = 78;
inline constexpr std::uint8_t kNfoTypeFolderImage = 83;
// Draws a free name at most this often before giving up with 4.
inline constexpr int kNfoMaxNameDraws = 1000;
inline constexpr int kNfoNameFull = 4;

class NfoVarImage {
public:
    NfoVarImage(std::uint16_t kind, std::uint8_t type, std::uint8_t minimumSize = 0);
    // Deletes the variable when it exists.
    virtual ~NfoVarImage();
    NfoVarImage(const NfoVarImage&) = delete;
    NfoVarImage& operator=(const NfoVarImage&) = delete;

    virtual void NotifyWindow() {}
    virtual int Activate();
    virtual int Commit();
    // The stream's mode word is the enclosing holder's version.
    virtual void ReadFrom(DataInStream& in);
    virtual void WriteTo(DataOutStream& out);
    // In place: 0 to big-endian, 1 to this system's order; 48 without a name.
    virtual int SwapBytes(int direction);

    bool Exists() const;
    // Keeps a name that no variable uses yet, else draws one that is free;
    // 0 when the name is free, kNfoNameFull when no free name was drawn.
    int ChooseName();
    void DeleteVar();

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name.substr(0, 8); }
    const char* Folder() const { return kNfoImageFolder; }
    std::uint32_t Size() const { return size_; }
    std::uint16_t Kind() const { return kind_; }
    std::uint8_t Type() const { return type_; }
    void SetType(std::uint8_t type) { type_ = type; }
    std::uint8_t MinimumSize() const { return minimumSize_; }
    bool Legacy() const { return legacy_ != 0; }

protected:
    // The variable's present size, or 0 when it cannot be found.
    std::uint32_t LookUpSize(std::uint8_t* type = nullptr) const;

    std::string name_;
    std::uint32_t size_ = 0;
    std::uint16_t kind_;
    std::uint8_t type_;
    std::uint8_t minimumSize_;
    std::uint8_t legacy_ = 0;
};

class NfoSystemImage : public NfoVarImage {
public:
    NfoSystemImage() : NfoVarImage(0, kNfoTypeAppData, 4) {}
    // Restore: puts the snapshot back as "system", or sets the system data up
    // when there is none. A repair whose move back failed gives that code.
    int Activate() override;
    // Capture: backs "system" up into a fresh variable.
    int Commit() override;
    void ReadFrom(DataInStream& in) override;
};

class NfoImageWithSetup : public NfoVarImage {
public:
    using NfoVarImage::NfoVarImage;
    int Activate() override;
    int Commit() override;
    void ReadFrom(DataInStream& in) override;
    void WriteTo(DataOutStream& out) override;
    // Only the image's own variable.
    void ReadPlain(DataInStream& in) { NfoVarImage::ReadFrom(in); }
    void WritePlain(DataOutStream& out) { NfoVarImage::WriteTo(out); }
    NfoSystemImage& Setup() { return setup_; }

private:
    NfoSystemImage setup_;
};

// Names of a folder's variables in the folder's order; empty for a missing folder.
std::vector<std::string> NfoFolderVarNames(const char* folder);
// Moves every variable of source into target, replacing equal names; the last
// move error (0 when everything moved), or the lookup code of a missing folder.
int NfoMoveFolderVars(const char* source, const char* target);
// Rebuilds the set-up variables of "system" when a restored snapshot lacks
// some; true when it had to act. A failed move back leaves the variables in
// "@LOCAL1" and is reported through moveResult.
bool NfoRepairSystemVars(int* moveResult = nullptr);

}  // namespace tl
