// The template commands of the 2D palettes and keys, and the builder each one
// runs in an editor.
#pragma once

#include <cstdint>
#include <memory>

#include "mathdisplay/mth_templates.h"

namespace tl {

constexpr uint16_t kMthFirstTemplateCommand = 3862;
constexpr uint16_t kMthLastTemplateCommand = 3899;

// The builder of a template command; none for any other command (3881 to
// 3889 among them).
std::unique_ptr<MthTemplateBuilder> MthTemplateForCommand(uint16_t command);

}  // namespace tl
