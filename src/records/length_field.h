#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "convert/field_spec.h"
#include "records/layout.h"
#include "records/record_reader.h"

// Records whose length a field of their own holds, counting the whole record.
namespace tavrel::records {

struct LengthFieldRule {
    bool ok = false;
    LengthOfRecord rule;
    std::string why;  // when !ok: why the field cannot give lengths
    int item = kNone;
};

// The rule that reads each record's length from the field named name (as the copybook writes
// it, or with _ for -, in any case): a binary, zoned or packed whole number at one place of the
// record, read with decode's choices; longest bounds the lengths it gives.
LengthFieldRule LengthFromField(const Layout& layout, std::string_view name,
                                const convert::DecodeOptions& decode, std::size_t longest);

}  // namespace tavrel::records
