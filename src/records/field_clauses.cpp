/*
 * Turns the clauses of copybook entries into field specifications. HandDown merges a group's own
 * clauses with those it inherited into the clauses its items inherit. MakeField joins an
 * elementary item's clauses with the inherited ones, reads its picture through ReadPicture, checks
 * that usage, picture and sign fit together, and sets the field's usage, digits, scale, sign and
 * byte length. BinaryLength and SyncBoundary give the size and alignment of binary items, and
 * UsageName gives the word shown in error messages.
 */
#include "records/field_clauses.h"

#include <array>
#include <string>

#include "records/picture.h"

namespace tavrel::records {
namespace {

using convert::Usage;

// Returns false after filling error, so callers can return it directly.
bool Fail(Place at, std::string reason, CopybookError& error) {
    error = {at, std::move(reason)};
    return false;
}

// PIC N: national (UTF-16), or double-byte EBCDIC with USAGE DISPLAY-1; PIC G: double-byte
// EBCDIC. No group's DISPLAY is handed to them, only a usage written for them.
bool MakeDoubleByte(const FieldClauses& own, UsageWord usage, Place usageAt, const Picture& picture,
                    convert::FieldSpec& field, CopybookError& error) {
    // PIC N with DISPLAY-1, or PIC G with DISPLAY or DISPLAY-1, is double-byte; PIC N with
    // NATIONAL or DISPLAY is national; any other usage, such as COMP with PIC N, is refused at the
    // usage.
    const bool national = picture.category == PictureCategory::kNational;
    const bool dbcs = usage == UsageWord::kDisplay1 || (!national && usage == UsageWord::kDisplay);
    if (!dbcs && !(national && (usage == UsageWord::kNational || usage == UsageWord::kDisplay))) {
        return Fail(usageAt,
                    std::string(UsageName(usage)) +
                        (national ? " is no usage of PIC N (NATIONAL or DISPLAY-1)"
                                  : " is no usage of PIC G (DISPLAY-1)"),
                    error);
    }
    if (own.hasSign) {
        return Fail(own.signClausePlace, "SIGN is for DISPLAY numbers", error);
    }
    field.usage = dbcs ? Usage::kDbcs : Usage::kNational;
    // The length is the picture's as read, with no sign byte, since SIGN is refused above.
    field.length = picture.length;
    return true;
}

}  // namespace

// 1-4 digits take 2 bytes, 5-9 take 4 and 10-18 take 8; at 19 digits 8 bytes reach only 2^63,
// below 10^19, so 9 are needed.
std::size_t BinaryLength(int digits) {
    if (digits <= 4) {
        return 2;
    }
    if (digits <= 9) {
        return 4;
    }
    if (digits <= 18) {
        return 8;
    }
    // The fewest n with 2^(8n-1) >= 10^digits, for 19 to 38 digits.
    static constexpr std::array<std::size_t, 20> kWide{9,  9,  9,  10, 10, 11, 11, 11, 12, 12,
                                                       13, 13, 13, 14, 14, 15, 15, 16, 16, 16};
    // Digits of 19 or more index the table from 0, and any count above kMaxDigits is read as
    // kMaxDigits.
    return kWide[static_cast<std::size_t>(digits <= kMaxDigits ? digits : kMaxDigits) - 19];
}

// Alignment of a SYNC item: binary items of up to 4 digits align to 2 and longer ones to 4, floats
// to their size, and everything else to 1, which is no alignment.
std::size_t SyncBoundary(const convert::FieldSpec& field) {
    switch (field.usage) {
        case Usage::kBinary:
        case Usage::kNativeBinary:
            return field.digits <= 4 ? 2 : 4;
        case Usage::kFloat4:
            return 4;
        case Usage::kFloat8:
            return 8;
        default:
            return 1;
    }
}

// The spelling shown in error messages; every spelling of one usage shows as the short one, so
// COMPUTATIONAL-3 shows as COMP-3.
const char* UsageName(UsageWord usage) {
    switch (usage) {
        case UsageWord::kDisplay:
            return "DISPLAY";
        case UsageWord::kBinary:
            return "COMP";
        case UsageWord::kNative:
            return "COMP-5";
        case UsageWord::kPacked:
            return "COMP-3";
        case UsageWord::kFloat4:
            return "COMP-1";
        case UsageWord::kFloat8:
            return "COMP-2";
        case UsageWord::kNational:
            return "NATIONAL";
        case UsageWord::kDisplay1:
            return "DISPLAY-1";
    }
    // Reached only for a value that is none of the enumerators.
    return "DISPLAY";
}

// Called for a group: below starts as a copy of above, so the clauses the group does not write
// pass to its items unchanged.
bool HandDown(const FieldClauses& own, const GroupClauses& above, GroupClauses& below,
              CopybookError& error) {
    below = above;
    if (own.hasPicture) {
        return Fail(own.picturePlace, "a group item has no PICTURE (items are under it)", error);
    }
    // A group may repeat the usage it inherits but not change it; USAGE COMP inside a COMP-3 group
    // is refused at the inner USAGE.
    if (own.hasUsage) {
        if (above.hasUsage && above.usage != own.usage) {
            return Fail(own.usagePlace,
                        std::string("USAGE ") + UsageName(own.usage) + " in a group of USAGE " +
                            UsageName(above.usage),
                        error);
        }
        below.hasUsage = true;
        below.usage = own.usage;
    }
    // A group's own SIGN replaces an inherited one; MakeField applies it only to DISPLAY items
    // whose picture has S.
    if (own.hasSign) {
        below.hasSign = true;
        below.signPlace = own.signPlace;
        below.signSeparate = own.signSeparate;
    }
    // Once a group is SYNC, every item below it is SYNC too.
    below.sync = above.sync || own.sync;
    return true;
}

// field is reset first, so no value from a previous call survives, even on failure.
bool MakeField(const FieldClauses& own, const GroupClauses& above, Place at,
               convert::FieldSpec& field, CopybookError& error) {
    field = convert::FieldSpec{};
    if (own.hasUsage && above.hasUsage && own.usage != above.usage) {
        return Fail(own.usagePlace,
                    std::string("USAGE ") + UsageName(own.usage) + " in a group of USAGE " +
                        UsageName(above.usage),
                    error);
    }
    // Without its own USAGE the item takes the inherited one, and errors about that usage point at
    // the item's level number.
    const UsageWord usage = own.hasUsage ? own.usage : above.usage;
    const Place usageAt = own.hasUsage ? own.usagePlace : at;
    // COMP-1 and COMP-2 have a fixed size of 4 and 8 bytes and need no picture.
    if (usage == UsageWord::kFloat4 || usage == UsageWord::kFloat8) {
        if (own.hasPicture) {
            return Fail(own.picturePlace,
                        std::string(UsageName(usage)) + " takes no PICTURE clause", error);
        }
        if (own.hasSign) {
            return Fail(own.signClausePlace, "SIGN is for DISPLAY numbers", error);
        }
        field.usage = usage == UsageWord::kFloat4 ? Usage::kFloat4 : Usage::kFloat8;
        field.length = usage == UsageWord::kFloat4 ? 4 : 8;
        field.isSigned = true;
        return true;
    }
    if (!own.hasPicture) {
        return Fail(at, "an elementary item needs a PICTURE clause", error);
    }
    // On failure read.place is added to the picture's column, so the error points at the symbol
    // inside the picture string.
    const PictureResult read = ReadPicture(own.picture);
    if (!read.ok) {
        Place at = own.picturePlace;
        at.column += read.place;
        return Fail(at, read.reason, error);
    }
    const Picture& picture = read.picture;
    if (picture.category == PictureCategory::kNational ||
        picture.category == PictureCategory::kDbcs) {
        return MakeDoubleByte(own, usage, usageAt, picture, field, error);
    }
    if (usage == UsageWord::kNational || usage == UsageWord::kDisplay1) {
        return Fail(usageAt,
                    std::string("USAGE ") + UsageName(usage) +
                        (usage == UsageWord::kNational ? " is for PIC N" : " is for PIC G or N"),
                    error);
    }
    const bool display = usage == UsageWord::kDisplay;
    // Only DISPLAY may hold an alphanumeric or edited picture; COMP-3 with PIC X(4), for example,
    // is refused at the usage.
    if (picture.category != PictureCategory::kNumeric && !display) {
        return Fail(usageAt,
                    std::string(UsageName(usage)) + " is for numeric pictures (9, S, V, P)", error);
    }
    if (own.hasSign) {
        if (!display || picture.category == PictureCategory::kAlphanumeric) {
            return Fail(own.signClausePlace, "SIGN is for DISPLAY numbers", error);
        }
        if (picture.editSign) {
            return Fail(own.signClausePlace, "SIGN beside a sign symbol in the picture", error);
        }
    }
    // A SIGN clause of the item signs it; a group's signs only the items with an S.
    const bool ownSign = own.hasSign;
    const bool groupSign = !ownSign && above.hasSign && display && picture.hasS;
    // S9(5) with SIGN LEADING SEPARATE gives signPlace kLeading and signSeparate true, which adds
    // one byte to the length below.
    if (ownSign || groupSign) {
        field.signPlace = ownSign ? own.signPlace : above.signPlace;
        field.signSeparate = ownSign ? own.signSeparate : above.signSeparate;
    }
    field.digits = picture.digits;
    field.scale = picture.scale;
    // An own SIGN marks the item signed even without S in its picture.
    field.isSigned = picture.hasS || picture.editSign || ownSign;
    switch (picture.category) {
        case PictureCategory::kAlphanumeric:
            field.usage = Usage::kText;
            field.length = picture.length;
            field.digits = 0;
            return true;
        case PictureCategory::kEdited:
            field.usage = Usage::kEdited;
            field.picture = picture.runs;
            // Edited fields keep the picture's runs for formatting, and a separate sign adds one
            // byte.
            field.length = picture.length + (field.signSeparate ? 1 : 0);
            return true;
        case PictureCategory::kNumeric:
        case PictureCategory::kNational:  // made above
        case PictureCategory::kDbcs:
            break;
    }
    switch (usage) {
        case UsageWord::kDisplay:
            field.usage = Usage::kDisplay;
            // S9(5) SIGN LEADING SEPARATE gives 6 bytes, and S9(5) alone gives 5.
            field.length = picture.digits + (field.signSeparate ? 1 : 0);
            break;
        case UsageWord::kPacked:
            field.usage = Usage::kPacked;
            // Two digits to a byte, with a half byte left for the sign: S9(7)V99 has 9 digits and
            // takes 9/2+1 = 5 bytes, and 9(4) takes 3.
            field.length = picture.digits / 2 + 1;
            break;
        case UsageWord::kBinary:
        case UsageWord::kNative:
            field.usage = usage == UsageWord::kBinary ? Usage::kBinary : Usage::kNativeBinary;
            // S9(7) COMP gives 4 bytes, and S9(12) COMP gives 8.
            field.length = BinaryLength(picture.digits);
            break;
        case UsageWord::kFloat4:  // made above, as the double-byte usages
        case UsageWord::kFloat8:
        case UsageWord::kNational:
        case UsageWord::kDisplay1:
            break;
    }
    return true;
}

}  // namespace tavrel::records
