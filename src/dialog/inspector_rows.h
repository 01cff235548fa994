#pragma once

#include <span>

#include "convert/byte_readings.h"

namespace tavrel::dialog {

// One row of the inspector: a reading of the bytes, the edit that shows it and the label beside
// it that says why a typed value was refused.
struct InspectorRow {
    convert::ByteReading reading;
    int editId;
    int whyId;
};

// Every row, in the order of convert::ByteReading, which is the order they are shown in.
std::span<const InspectorRow> InspectorRows();

// The row of an edit; nullptr when the id is no row's edit.
const InspectorRow* InspectorRowOf(int editId);

}  // namespace tavrel::dialog
