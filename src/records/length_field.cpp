#include "records/length_field.h"

#include <algorithm>
#include <cctype>

namespace tavrel::records {

namespace {

// COBOL names ignore case, and a JSON key writes - as _: either spelling names the item.
bool SameName(std::string_view written, std::string_view asked) {
    return std::equal(
        written.begin(), written.end(), asked.begin(), asked.end(), [](char a, char b) {
            const auto fold = [](char c) {
                return c == '_' ? '-'
                                : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            };
            return fold(a) == fold(b);
        });
}

// Why the item's place is not the same in every record, or empty.
std::string Moving(const Layout& layout, int index) {
    for (int at = index; at != kNone; at = layout.items[static_cast<std::size_t>(at)].parent) {
        if (layout.items[static_cast<std::size_t>(at)].occurs) {
            return "it is in the table " + layout.items[static_cast<std::size_t>(at)].name;
        }
    }
    const Item& field = layout.items[static_cast<std::size_t>(index)];
    for (const Item& item : layout.items) {
        if (item.dependingOn != kNone &&
            item.offset + item.length * item.occursMax <= field.offset) {
            return "its place moves with the table " + item.name + " before it";
        }
    }
    return {};
}

}  // namespace

LengthFieldRule LengthFromField(const Layout& layout, std::string_view name,
                                const convert::DecodeOptions& decode, std::size_t longest) {
    LengthFieldRule result;
    int found = kNone;
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        const Item& item = layout.items[i];
        if (item.filler || !SameName(item.name, name)) {
            continue;
        }
        if (found != kNone) {
            result.why = "more than one field is named so";
            return result;
        }
        found = static_cast<int>(i);
    }
    if (found == kNone) {
        result.why = "the copybook has no such field";
        return result;
    }
    const Item& item = layout.items[static_cast<std::size_t>(found)];
    const convert::FieldSpec& spec = item.field;
    if (!item.elementary || !convert::IsPlainNumber(spec.usage)) {
        result.why = "it is no binary, zoned or packed number";
        return result;
    }
    if (spec.scale != 0) {
        result.why = "it is no whole number of bytes (its picture scales it)";
        return result;
    }
    if (std::string moving = Moving(layout, found); !moving.empty()) {
        result.why = std::move(moving);
        return result;
    }
    const std::size_t end = item.offset + spec.length;
    result.ok = true;
    result.item = found;
    result.rule.lead = end;
    result.rule.longest = longest;
    const std::size_t at = item.offset;
    const std::string fieldName = item.name;
    result.rule.length = [spec, decode, at, end, fieldName](std::span<const std::uint8_t> lead,
                                                            std::string& why) -> std::size_t {
        if (lead.size() < end) {
            why = "a partial last record: the file ends after " + std::to_string(lead.size()) +
                  " bytes, inside its length field " + fieldName;
            return 0;
        }
        const convert::WholeNumber whole =
            convert::DecodeWholeNumber(spec, lead.data() + at, decode);
        const convert::Decoded& decoded = whole.decoded;
        if (decoded.kind != convert::ValueKind::kNumber) {
            why = "the length field " + fieldName + " holds no number";
            if (!decoded.why.empty()) {
                why += ": ";
                if (decoded.place > 0) {
                    why += "byte " + std::to_string(decoded.place) + " ";
                }
                why += decoded.why;
            }
            return 0;
        }
        if (whole.negative) {
            why = "the length field " + fieldName + " holds " +
                  convert::ShownWholeNumber(whole, spec, lead.data() + at, decode) +
                  ", no length in bytes";
            return 0;
        }
        // A value too long for any record is over the limit however many digits it has.
        if (!whole.fits || whole.magnitude / 10 > (std::uint64_t{1} << 40)) {
            why = "the length field " + fieldName + " holds " +
                  convert::ShownWholeNumber(whole, spec, lead.data() + at, decode) +
                  ", over any record's length";
            return 0;
        }
        const std::size_t length = whole.magnitude;
        if (length == 0) {
            why = "the length field " + fieldName + " holds 0";
            return 0;
        }
        if (length < end) {
            why = "the length field " + fieldName + " holds " + std::to_string(length) +
                  ", too short for the record to hold the field itself (" + std::to_string(end) +
                  " bytes)";
            return 0;
        }
        return length;
    };
    return result;
}

}  // namespace tavrel::records
