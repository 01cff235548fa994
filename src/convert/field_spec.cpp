#include "convert/field_spec.h"

#include "convert/binary_field.h"
#include "convert/dbcs_field.h"
#include "convert/decimal_text.h"
#include "convert/edited_field.h"
#include "convert/hex_float.h"
#include "convert/ieee_float.h"
#include "convert/national_field.h"
#include "convert/packed_field.h"
#include "convert/text_field.h"
#include "convert/zoned_field.h"

namespace tavrel::convert {

namespace {

Decoded Dispatch(const FieldSpec& spec, const std::uint8_t* bytes, const DecodeOptions& options,
                 std::string& out) {
    switch (spec.usage) {
        case Usage::kDisplay:
        case Usage::kPacked:
        case Usage::kBinary:
        case Usage::kNativeBinary:
            return AppendNumberText(
                out, spec, [&](char*& to) { return DecodeNumber(spec, bytes, options, to); });
        case Usage::kEdited:
            return DecodeEdited(spec, bytes, options, out);
        case Usage::kFloat4:
        case Usage::kFloat8:
            if (options.floatFormat == FloatFormat::kIeee) {
                return DecodeIeee(spec, bytes, options.nativeOrder, out);
            }
            return DecodeHexFloat(spec, bytes, out);
        case Usage::kText:
            return DecodeText(spec, bytes, options, out);
        case Usage::kNational:
            return DecodeNational(spec, bytes, options, out);
        case Usage::kDbcs:
            return DecodeDbcs(spec, bytes, options, out);
    }
    return {ValueKind::kNull, "is of no usage this program reads", 0};
}

Encoded EncodeDispatch(const FieldSpec& spec, std::string_view value, const DecodeOptions& options,
                       std::string& out) {
    switch (spec.usage) {
        case Usage::kDisplay:
            return EncodeZoned(spec, value, options.charset, out);
        case Usage::kEdited:
            return EncodeEdited(spec, value, options, out);
        case Usage::kPacked:
            return EncodePacked(spec, value, out);
        case Usage::kBinary:
            return EncodeBinary(spec, value, ByteOrder::kBig, out);
        case Usage::kNativeBinary:
            return EncodeBinary(spec, value, options.nativeOrder, out);
        case Usage::kFloat4:
        case Usage::kFloat8:
            if (options.floatFormat == FloatFormat::kIeee) {
                return EncodeIeee(spec, value, options.nativeOrder, out);
            }
            return EncodeHexFloat(spec, value, out);
        case Usage::kText:
            return EncodeText(spec, value, options, out);
        case Usage::kNational:
            return EncodeNational(spec, value, out);
        case Usage::kDbcs:
            return EncodeDbcs(spec, value, options, out);
    }
    return {false, "is of no usage this program writes", 0};
}

}  // namespace

Decoded DecodeNumber(const FieldSpec& spec, const std::uint8_t* bytes, const DecodeOptions& options,
                     char*& to) {
    switch (spec.usage) {
        case Usage::kDisplay:
            return DecodeZoned(spec, bytes, options.charset, to);
        case Usage::kPacked:
            return DecodePacked(spec, bytes, to);
        case Usage::kBinary:
            return DecodeBinary(spec, bytes, ByteOrder::kBig, to);
        case Usage::kNativeBinary:
            return DecodeBinary(spec, bytes, options.nativeOrder, to);
        default:
            return {ValueKind::kNull, "is no plain number field", 0};
    }
}

WholeNumber DecodeWholeNumber(const FieldSpec& spec, const std::uint8_t* bytes,
                              const DecodeOptions& options) {
    DigitRun run;
    Decoded decoded;
    switch (spec.usage) {
        case Usage::kDisplay:
            decoded = ZonedDigits(spec, bytes, options.charset, run);
            break;
        case Usage::kPacked:
            decoded = PackedDigits(spec, bytes, run);
            break;
        case Usage::kBinary:
            return WholeBinary(spec, bytes, ByteOrder::kBig);
        case Usage::kNativeBinary:
            return WholeBinary(spec, bytes, options.nativeOrder);
        default:
            return {Decoded{ValueKind::kNull, "is no plain number field", 0}};
    }
    if (decoded.kind != ValueKind::kNumber) {
        return {decoded};
    }
    return WholeOfDigits(run.negative, run.View(), spec.scale);
}

std::string ShownWholeNumber(const WholeNumber& whole, const FieldSpec& spec,
                             const std::uint8_t* bytes, const DecodeOptions& options) {
    if (whole.fits && spec.scale == 0) {
        std::string text(whole.negative ? 1 : 0, '-');
        text += std::to_string(whole.magnitude);
        return text;
    }
    std::string text;
    DecodeField(spec, bytes, options, text);
    return text;
}

Decoded DecodeField(const FieldSpec& spec, const std::uint8_t* bytes, const DecodeOptions& options,
                    std::string& out) {
    // A null leaves nothing behind in out.
    const std::size_t start = out.size();
    const Decoded decoded = Dispatch(spec, bytes, options, out);
    if (decoded.kind == ValueKind::kNull) {
        out.resize(start);
    }
    return decoded;
}

Encoded EncodeField(const FieldSpec& spec, std::string_view value, const DecodeOptions& options,
                    std::string& out) {
    const std::size_t start = out.size();
    const Encoded encoded = EncodeDispatch(spec, value, options, out);
    if (!encoded.ok) {
        out.resize(start);
    }
    return encoded;
}

}  // namespace tavrel::convert
