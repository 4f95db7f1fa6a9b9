// NfoStripData: the stored data object that a strip row references. It holds
// one variable image (its class decides which) and writes and reads it as a
// stored collection without members. NfoCreateStripData is the notebook
// stream's object factory.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "apps/notefolio/nfo_var_image.h"
#include "base/ptr_array.h"
#include "base/stored_collection.h"

namespace tl {

inline constexpr std::uint32_t kNfoDocumentClass = 201;
inline constexpr std::uint32_t kNfoSetupOnlyClass = 202;
inline constexpr std::uint32_t kNfoNoteClass = 240;

class NfoStripData : public StoredCollection {
public:
    // holderClass is the class of the table the holder was made as.
    NfoStripData(std::uint32_t holderClass, std::uint16_t version,
                 std::unique_ptr<NfoVarImage> image, bool keepsSetup);

    // The class code written: the image's kind, or 202 for the set-up-only holder.
    std::uint32_t ClassId() const override;
    std::uint16_t HighestVersion() const override { return version_; }
    void WriteTo(DataOutStream& out) override;
    void ReadFrom(DataInStream& in) override;
    // The form without the class code, in which a strip's note is stored.
    void WriteBody(DataOutStream& out);
    void ReadBody(DataInStream& in);

    int Activate() { return image_->Activate(); }
    int Commit() { return image_->Commit(); }
    NfoVarImage& Image() { return *image_; }
    std::uint32_t HolderClass() const { return holderClass_; }
    bool KeepsSetup() const { return keepsSetup_; }

private:
    void ReadImage(DataInStream& in, std::uint16_t storedVersion);

    std::uint32_t holderClass_;
    std::uint16_t version_;
    std::unique_ptr<NfoVarImage> image_;
    bool keepsSetup_;
};

// A new holder for a strip kind or holder class; null for a code that no
// holder serves.
NfoStripData* NfoMakeStripData(std::uint32_t classCode);
// Every object a notebook stream can hold: the holders, the document (201),
// and the classes other libraries registered; null for any other code.
StoredObject* NfoCreateStripData(std::uint32_t classCode);

// The factory keeps every counted object it made alive until Release, so a
// reader can tell the objects that something adopted from those refused,
// without following pointers into objects already gone.
class NfoObjectFactory : public ObjectFactory {
public:
    ~NfoObjectFactory() override;
    StoredObject* Make(std::uint32_t classCode) override;
    bool Handles(std::uint32_t classCode) override;

    // The first object made (a reader's top object), never held.
    StoredObject* First() const { return first_; }
    // Objects the stream refused are deleted by the stream without a word:
    // only those still in its table are touched.
    // For the objects that the stream took into its table (those it refused
    // it deleted itself): deletes the members that no collection took, then
    // lets go of the rest, so that what nothing else holds is deleted.
    void Release(const PtrArray& table);

private:
    // A new object at the address of one made before means that one is gone.
    void ForgetDead(const StoredObject* made);

    // A reference that can also be dropped without touching its object.
    struct Hold {
        Hold(StoredObject* made, CountedObject* object) : made(made), counted(object) {
            new (&ref) ObjRef(object);
        }
        ~Hold() {}
        // As made: compared, never followed, since the stream may have
        // deleted the object since.
        StoredObject* made;
        CountedObject* counted;
        union {
            ObjRef ref;
        };
    };

    StoredObject* first_ = nullptr;
    std::vector<StoredObject*> loose_;
    std::vector<std::unique_ptr<Hold>> held_;
};

}  // namespace tl
