#pragma once

#include <string>

#include "records/layout.h"

// --layout --json: the layout for tools that build their own mapping.
namespace tavrel::records {

// One JSON object a line per item, in copybook order: level, name, offset (from 1), length (of
// one element), occurs, usage, digits, scale, sign, redefines, and the slack bytes around it.
std::string LayoutJson(const Layout& layout);

}  // namespace tavrel::records
