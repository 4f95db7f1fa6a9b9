// The code points that the MathML writer escapes and their texts, in
// ascending order of code point (generated: mml_entity_table.cpp).
#pragma once

namespace tl {

struct MmlEntity {
    char16_t unit;
    const char16_t* text;
};

inline constexpr int kMmlEntityCount = 268;
extern const MmlEntity kMmlEntities[kMmlEntityCount];

}  // namespace tl
