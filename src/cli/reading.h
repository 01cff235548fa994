#pragma once

#include "cli/names.h"
#include "convert/decimal.h"
#include "convert/named_pages.h"

namespace tavrel::cli {

// The code pages of the character views; nullptr stands for the dialog's own table.
struct ViewPages {
    const convert::CodePage* ebcdic = nullptr;  // the EBCDIC view and its byte-0 description
    const convert::CodePage* oem = nullptr;     // the OEM view
};

// How inputs are read: the notation and the choices that go with it. The command line fills it
// once; the readers, the quick reader and the shown groups take it as it is.
struct Reading {
    Notation from = Notation::kAuto;
    convert::DecSign sign = convert::DecSign::kUnsigned;
    convert::DecMode mode = convert::DecMode::kBinary;
    Endian endian = Endian::kBig;
    // Whether '.' and ',' in a decimal number group its digits by three (--grouping); without
    // it they are refused, so that a fraction is never read as a larger integer.
    bool grouping = false;
    ViewPages pages;
};

}  // namespace tavrel::cli
