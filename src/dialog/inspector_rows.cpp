#include "dialog/inspector_rows.h"

#include <array>

#include "res/resource.h"

using namespace tavrel::convert;
using namespace tavrel::res;

namespace tavrel::dialog {

namespace {

static_assert(kInspectorRows == static_cast<int>(kByteReadingCount));
static_assert(kInspectorPictureRow == static_cast<int>(ByteReading::kPicture));

constexpr std::array<InspectorRow, kByteReadingCount> kRows = [] {
    std::array<InspectorRow, kByteReadingCount> rows{};
    for (int row = 0; row < kInspectorRows; ++row) {
        rows[static_cast<std::size_t>(row)] = {static_cast<ByteReading>(row), InspectorRowId(row),
                                               InspectorWhyId(row)};
    }
    return rows;
}();

}  // namespace

std::span<const InspectorRow> InspectorRows() {
    return kRows;
}

const InspectorRow* InspectorRowOf(int editId) {
    for (const InspectorRow& row : kRows) {
        if (row.editId == editId) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace tavrel::dialog
