#pragma once

#include "convert/cstring.h"
#include "platform/dialog_template.h"

namespace tavrel::res {

// The main dialog, template 102.
const platform::DlgTemplate& ConverterTemplate();
// The inspector, template 103: the main dialog's bytes read as every kind of field.
const platform::DlgTemplate& InspectorTemplate();
// The About box, template 100.
const platform::DlgTemplate& AboutTemplate();
// A string of the string table, or "" when there is none.
convert::CString LoadStringResource(int id);

}  // namespace tavrel::res
