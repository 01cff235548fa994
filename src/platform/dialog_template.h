#pragma once

#include <span>

namespace tavrel::platform {

// Dialog templates as data: what a window is built from.

enum class CtlKind {
    Label,          // left-aligned static text, '&' marks a mnemonic for the next tab stop
    FillLabel,      // one character centred in its box
    NoticeLabel,    // one clipped line, never wrapped
    Edit,           // single-line edit
    DropList,       // drop-down list the user can only choose from
    UpDown,         // pair of arrow buttons
    PushButton,     // push button
    DefPushButton,  // the default push button
    Icon,           // the application icon
};

// Style bits of a control; only those the program's templates use.
enum CtlStyle : unsigned {
    kTabStop = 1u << 0,
    kGroup = 1u << 1,
    kCenter = 1u << 2,       // text centred
    kRight = 1u << 3,        // text right-aligned
    kAutoHScroll = 1u << 4,  // text may scroll beyond the visible width
    kUppercase = 1u << 5,    // letters shown in upper case
    kNoPrefix = 1u << 6,     // '&' is shown as it is
    kArrowKeys = 1u << 7,    // up-down: Up and Down in the edits just before it step it
    kReadOnly = 1u << 8,     // edit: shown and selectable, never typed into
    kUnicode = 1u << 9,      // edit: any Unicode text, exchanged as UTF-8 (DDX_Utf8Text)
    // edit: rewritten on most changes of the value, so laid out without shaping (and so without
    // kerning) wherever its script needs none; shaping is most of what setting a text costs
    kLiveText = 1u << 10,
    kWordWrap = 1u << 11,  // label: breaks its text into lines at the width it is given
};

// One control of a template, in template order.
struct DlgItemTemplate {
    CtlKind kind;
    int id;            // -1 for controls the program never addresses
    const char* text;  // 8-bit ANSI text
    int x, y, cx, cy;  // dialog units
    unsigned style;    // CtlStyle bits
    const char* name;  // accessible name (ANSI); nullptr: the text it shows
    // Accessible description (ANSI): what the control holds, its width and radix; may be nullptr.
    const char* description = nullptr;
    // A static whose text, after the label before that static, ends the description; 0 for none.
    int describedBy = 0;
};

// Initial items of a drop-down list.
struct DlgInitEntry {
    int id;
    const char* text;
};

// Frame styles of a template.
enum DlgStyle : unsigned {
    kMinimizeBox = 1u << 0,
    kCentered = 1u << 1,    // centred on the owner when shown
    kBelowOwner = 1u << 2,  // a modeless window: just below its owner when first shown
};

// A key of the window that gives a dialog command, wherever the focus is in it.
struct DlgAccelerator {
    const char* keys;  // as a menu writes them: "Ctrl+I"
    int command;       // the Notify::Command it dispatches
};

// A whole dialog: frame, size and controls.
struct DlgTemplate {
    int id;
    const char* caption;  // ANSI
    int cx, cy;           // client size in dialog units
    unsigned style;       // DlgStyle bits
    std::span<const DlgItemTemplate> items;
    std::span<const DlgInitEntry> init;
    std::span<const DlgAccelerator> accelerators = {};
};

}  // namespace tavrel::platform
