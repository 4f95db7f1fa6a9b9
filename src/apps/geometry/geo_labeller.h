// The name generators of a Geometry sheet: each hands out the next name of its
// sequence and takes back the name it handed out last, so that drawing and
// deleting a figure does not use a name up.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "base/mb_string.h"

namespace tl {

class DataInStream;
class DataOutStream;

class LabelGenerator {
public:
    // The kind words of the stored records.
    static constexpr std::uint32_t kKindPrefix = 1;
    static constexpr std::uint32_t kKindLetter = 2;
    static constexpr std::uint32_t kKindLabeller = 3;
    static constexpr std::uint32_t kKindCounter = 4;

    virtual ~LabelGenerator() = default;
    virtual MbString Next() = 0;
    // Takes the name back when it is the last one handed out.
    virtual void Release(const MbString& name) = 0;
    virtual void Reset() = 0;
    // The record, kind word first.
    virtual void Write(DataOutStream& out) const = 0;
    // The fields after the kind word.
    virtual void Read(DataInStream& in) = 0;
};

// The prefix followed by a decimal counter.
class LabelPrefixGenerator : public LabelGenerator {
public:
    explicit LabelPrefixGenerator(const char* prefix, std::int32_t start = 0) : prefix_(prefix), start_(start), counter_(start) {}
    MbString Next() override;
    void Release(const MbString& name) override;
    void Reset() override { counter_ = start_; }
    void Write(DataOutStream& out) const override;
    void Read(DataInStream& in) override;

    std::int32_t Counter() const { return counter_; }

protected:
    void WriteFields(DataOutStream& out) const;

    MbString prefix_;
    std::int32_t start_;
    std::int32_t counter_;
};

// Plain numbers from 1.
class LabelCounterGenerator : public LabelPrefixGenerator {
public:
    LabelCounterGenerator() : LabelPrefixGenerator("", 1) {}
    void Release(const MbString& name) override;
    void Write(DataOutStream& out) const override;
    void Read(DataInStream& in) override;
};

// Letter names over a range of characters: A ... Z, AA ... YZ, AAA ...
class LabelLetterGenerator : public LabelGenerator {
public:
    LabelLetterGenerator(char first, std::int32_t range) : first_(static_cast<std::uint8_t>(first)), range_(range) {}
    MbString Next() override;
    void Release(const MbString& name) override;
    void Reset() override { index_ = 0; }
    void Write(DataOutStream& out) const override;
    // A range below 2 or one that runs past the last character is damaged
    // data: it would name nothing, or forever.
    void Read(DataInStream& in) override;

    // The name of an index.
    MbString NameOf(std::int32_t index) const;
    std::int32_t Index() const { return index_; }

private:
    std::uint8_t first_;
    std::int32_t range_;
    std::int32_t index_ = 0;
};

class GeoLabeller : public LabelGenerator {
public:
    static constexpr int kSlots = 9;
    // Slots of the name kinds the figure operations ask for.
    static constexpr int kSlotDefault = 0;
    static constexpr int kSlotValue = 1;
    static constexpr int kSlotPoint = 2;
    static constexpr int kSlotX = 6;
    static constexpr int kSlotY = 7;
    static constexpr int kSlotNumber = 8;

    GeoLabeller();
    // The next name of the kind's generator (the default one for a kind
    // outside 1 to 8).
    MbString GetLabel(int kind);
    MbString Next() override;
    // Every generator but "x" and "y" may take the name back.
    void Release(const MbString& name) override;
    void Reset() override;
    void Write(DataOutStream& out) const override;
    // The whole record, kind word included.
    void Read(DataInStream& in) override;

    LabelGenerator& Slot(int index) { return *slots_[static_cast<std::size_t>(index)]; }

private:
    // A labeller inside a labeller reads no further labeller: depth 1 is the
    // one nested labeller a record may hold.
    void ReadBody(DataInStream& in, int depth);
    static std::unique_ptr<LabelGenerator> DefaultFor(int index);

    std::array<std::unique_ptr<LabelGenerator>, kSlots> slots_;
};

}  // namespace tl
