#pragma once

// Overflow messages of the numeric groups, shared by the dialog's message boxes and the
// command's error lines. Each text ends with a line feed.

// Caption of both octal overflow messages.
inline constexpr char kOctalCaption[] = "Octal Overflow";
// A top octal digit above 1: more than 64 bits.
inline constexpr char kOctal64Text[] = "The max 64 bit octal value is 177777.77777777.77777777!\n";
// An octal byte above 377.
inline constexpr char kOctal8Text[] = "The max 8 bit octal value is 377!\n";

// Caption of the decimal overflow message.
inline constexpr char kDecimalCaption[] = "Dezimal Overflow";
// Decimal digits above the selected sign's limit; one line per sign, in the sign list's order.
inline constexpr char kDecimalText[] =
    "The max 64 bit decimal value is 18.446.744.073.709.551.615,\n"
    "the max 64 bit positive decimal value is 9.223.372.036.854.775.807\n"
    "the max 64 bit negative decimal value is 9.223.372.036.854.775.808!\n";
