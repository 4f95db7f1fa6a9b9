#include "apps/notefolio/nfo_strip_data.h"

#include <unordered_set>
#include <vector>

#include "apps/notefolio/nfo_document.h"
#include "apps/notefolio/nfo_state.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"

namespace tl {

namespace {

// Holders of version 5 store whether they carry a set-up snapshot.
constexpr std::uint16_t kSetupFlagVersion = 5;

struct HolderKind {
    std::uint32_t holderClass;
    std::uint16_t version;
    std::uint16_t kind;
    std::uint8_t type;
    bool withSetup;
};

constexpr HolderKind kHolders[] = {
    {202, 4, 0, 78, true},     {223, 4, 203, 6, true},  {229, 4, 229, 78, false},
    {230, 5, 230, 78, false},  {231, 5, 231, 78, false}, {232, 4, 232, 77, false},
    {235, 4, 235, 78, false},  {236, 5, 236, 9, true},   {237, 4, 237, 6, false},
    {239, 4, 239, 78, false},  {240, 4, 240, 6, false},
};

std::uint32_t HolderClassFor(std::uint32_t code) {
    switch (code) {
        case 212: return 202;
        case 203: return 223;
        case 224:
        case 225: return 237;
        default: return code;
    }
}

}  // namespace

NfoStripData::NfoStripData(std::uint32_t holderClass, std::uint16_t version,
                           std::unique_ptr<NfoVarImage> image, bool keepsSetup)
    : holderClass_(holderClass), version_(version), image_(std::move(image)),
      keepsSetup_(keepsSetup) {}

std::uint32_t NfoStripData::ClassId() const {
    return holderClass_ == kNfoSetupOnlyClass ? kNfoSetupOnlyClass : image_->Kind();
}

void NfoStripData::WriteTo(DataOutStream& out) {
    out.WriteU32(ClassId() & 0x7FFF);
    WriteBody(out);
}

void NfoStripData::WriteBody(DataOutStream& out) {
    out.WriteU16(version_);
    out.WriteU32(0);
    if (version_ >= kSetupFlagVersion) out.WriteByte(keepsSetup_ ? 1 : 0);
    image_->WriteTo(out);
}

void NfoStripData::ReadFrom(DataInStream& in) {
    ReadBody(in);
}

void NfoStripData::ReadBody(DataInStream& in) {
    StoredCollection::ReadFrom(in);
    if (in.HasError()) return;
    const std::uint16_t previous = in.SwapMode(StoredVersion());
    ReadImage(in, StoredVersion());
    in.SwapMode(previous);
}

void NfoStripData::ReadImage(DataInStream& in, std::uint16_t storedVersion) {
    const bool ownFlag = version_ >= kSetupFlagVersion && keepsSetup_;
    bool storedFlag = false;
    if (version_ >= kSetupFlagVersion && storedVersion >= kSetupFlagVersion)
        storedFlag = in.ReadByte() != 0;
    if (in.HasError()) return;
    if (storedFlag == ownFlag) {
        image_->ReadFrom(in);
        return;
    }
    if (auto* withSetup = dynamic_cast<NfoImageWithSetup*>(image_.get()))
        withSetup->ReadPlain(in);
    else
        image_->ReadFrom(in);
    if (storedFlag && in.IsGood()) {
        // A snapshot this holder does not keep: read past it, its variable
        // goes with the temporary image.
        {
            NfoSystemImage discarded;
            discarded.ReadFrom(in);
        }
        in.Refresh();
    }
}

NfoStripData* NfoMakeStripData(std::uint32_t code) {
    const std::uint32_t holderClass = HolderClassFor(code);
    for (const HolderKind& h : kHolders) {
        if (h.holderClass != holderClass) continue;
        std::unique_ptr<NfoVarImage> image;
        if (h.holderClass == kNfoSetupOnlyClass)
            image = std::make_unique<NfoSystemImage>();
        else if (h.withSetup)
            image = std::make_unique<NfoImageWithSetup>(h.kind, h.type);
        else
            image = std::make_unique<NfoVarImage>(h.kind, h.type);
        return new NfoStripData(h.holderClass, h.version, std::move(image), h.withSetup);
    }
    return nullptr;
}

StoredObject* NfoCreateStripData(std::uint32_t code) {
    if (code == kNfoDocumentClass) return new NfoDocument();
    if (NfoObjectMaker make = NfoFindObjectMaker(code)) return make();
    return NfoMakeStripData(code);
}

NfoObjectFactory::~NfoObjectFactory() {
    // Never released: whatever was still held stays with its holders.
    for (auto& hold : held_) hold->ref.~ObjRef();
}

StoredObject* NfoObjectFactory::Make(std::uint32_t classCode) {
    StoredObject* made = NfoCreateStripData(classCode);
    if (made == nullptr) return nullptr;
    ForgetDead(made);
    if (first_ == nullptr) {
        first_ = made;
    } else if (auto* counted = dynamic_cast<CountedObject*>(made)) {
        held_.push_back(std::make_unique<Hold>(made, counted));
    } else {
        loose_.push_back(made);
    }
    return made;
}

void NfoObjectFactory::ForgetDead(const StoredObject* made) {
    // The dropped hold's reference is not let go: its object is gone.
    std::erase_if(held_, [&](const std::unique_ptr<Hold>& hold) { return hold->made == made; });
    std::erase(loose_, made);
}

void NfoObjectFactory::Release(const PtrArray& table) {
    std::unordered_set<const void*> kept;
    for (int i = 0; i < table.Count(); ++i) kept.insert(table.At(i));
    for (StoredObject* item : loose_) {
        if (!kept.count(item)) continue;
        auto* member = dynamic_cast<StoredMember*>(item);
        if (member == nullptr || member->Owner() == nullptr) delete item;
    }
    loose_.clear();
    for (auto& hold : held_) {
        if (!kept.count(hold->made)) continue;
        // A refused document owns the rows it read.
        auto* document = dynamic_cast<NfoDocument*>(hold->counted);
        if (document != nullptr && document->RefCount() == 1) document->SetOwnsRows(true);
        hold->ref.~ObjRef();
    }
    held_.clear();
}

bool NfoObjectFactory::Handles(std::uint32_t code) {
    if (code == kNfoDocumentClass || NfoFindObjectMaker(code) != nullptr) return true;
    const std::uint32_t holderClass = HolderClassFor(code);
    for (const HolderKind& h : kHolders)
        if (h.holderClass == holderClass) return true;
    return false;
}

}  // namespace tl
