// Process-wide state of the notebook: whether older-format data was met while
// reading (the window asks about converting), and the stored-object makers
// that later libraries register for the classes they own.
#pragma once

#include <cstdint>
#include <functional>

#include "base/mb_string.h"

namespace tl {

class StoredObject;

using NfoObjectMaker = StoredObject* (*)();

inline constexpr int kNfoMaxObjectMakers = 8;

struct NfoObjectMakerEntry {
    std::uint32_t classCode = 0;
    NfoObjectMaker make = nullptr;
};

// Runs the notebook's file dialog over the name and folder strings in the
// mode (0 open, 1 save, 2 both); answers 1002, 1006 or 1003.
using NfoFileDialogRunner = std::function<std::uint16_t(MbString& name, MbString& folder, int mode)>;

struct NfoState {
    bool olderFormatSeen = false;
    // The question whether to convert was asked for the document read last.
    bool conversionAsked = false;
    // Replaces the real dialog where set (the tests answer it).
    NfoFileDialogRunner fileDialog;
    NfoObjectMakerEntry makers[kNfoMaxObjectMakers];
};

NfoState& NfoGlobals();
void NfoResetState();

void NfoSetOlderFormatSeen();
bool NfoOlderFormatSeen();

// Adds (or replaces) the maker of a class code that the notebook stream can
// carry but another library owns; false when the table is full.
bool NfoRegisterObjectMaker(std::uint32_t classCode, NfoObjectMaker make);
NfoObjectMaker NfoFindObjectMaker(std::uint32_t classCode);

}  // namespace tl
