#pragma once

#include "convert/cstring.h"
#include "platform/dialog_template.h"

// The main dialog, template 102.
const DlgTemplate& ConverterTemplate();
// The About box, template 100.
const DlgTemplate& AboutTemplate();
// A string of the string table, or "" when there is none.
CString LoadStringResource(int id);
