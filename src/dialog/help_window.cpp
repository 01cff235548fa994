#include "dialog/help_window.h"

#include <string>

#include "platform/rich_text_box.h"
#include "res/version.h"

using namespace tavrel::convert;
using namespace tavrel::platform;
using namespace tavrel::res;

namespace tavrel::dialog {

namespace {

const char* const kHelpHtml = R"(<h3>Tavrel %1</h3>
<p>Tavrel shows one 64-bit number in many notations at once. Type into any field and every
other field follows. Leaving a group fills its fields with leading zeros.</p>
<table cellspacing="4">
<tr><td><b>Dec</b></td><td>The number in decimal, 20 digits in four fields. <i>unsigned</i>,
<i>+</i> or <i>-</i> reads the digits as unsigned or as a signed magnitude; a typed + or - selects
the sign. The mode reads the digits as the number itself (Binary), as zoned decimal with ASCII
or EBCDIC digits, or as packed decimal (Comp-3). The arrows, or Up and Down in a Dec field, step
the number by one.</td></tr>
<tr><td><b>Bin</b></td><td>Eight bytes of eight bits, byte 7 left.</td></tr>
<tr><td><b>Oct</b></td><td>22 octal digits in three fields; <b>Oct Bytes</b>: each byte as three
octal digits. Digits too large for their bits are corrected and reported.</td></tr>
<tr><td><b>Hex</b></td><td>Two 32-bit halves of eight digits.</td></tr>
<tr><td><b>ASCII, OEM, EBCDIC</b></td><td>The eight bytes as characters (Windows-1252, code
page 850, EBCDIC). &#216; stands for a zero byte, &#215; for a byte without a character,
&#164; marks a control code in byte 0, which <i>Byte 0</i> describes.</td></tr>
<tr><td><b>Inspector</b></td><td>Ctrl+I, or Inspector in the window menu, opens a second
window that reads the same eight bytes as integers of 8 to 64 bits, IEEE and IBM floats, packed
and zoned decimal, a field by its COBOL picture, time stamps and text, big- or little-endian. It
follows every change here; a value typed into one of its rows and confirmed with Enter writes the
row's bytes back. Escape or Ctrl+I closes it.</td></tr>
<tr><td><b>&lt;&lt; &gt;&gt;</b></td><td>Shift the binary fields by one bit, 0 or 1 shifted in.
<b>ROL</b>, <b>ROR</b> rotate by one bit.</td></tr>
</table>
<p><b>Keys:</b> Tab and Shift+Tab move between fields; Enter moves on, as does a full field;
Alt with the underlined letter goes to a group or presses ROL/ROR; Escape closes Tavrel;
Shift+F10, the Menu key or a right click opens the window menu with the About box (in a field,
the field's own menu).</p>)";

}  // namespace

void ShowHelp(CDialog* owner) {
    std::string html = kHelpHtml;
    html.replace(html.find("%1"), 2, kVersionText);
    ShowRichTextBox(owner, "Tavrel Help", html, 520);
}

}  // namespace tavrel::dialog
