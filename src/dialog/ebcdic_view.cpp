#include "convert/char_views.h"
#include "dialog/converter_dlg.h"

using namespace tavrel::convert;
using namespace tavrel::platform;

namespace tavrel::dialog {

std::uint64_t CConverterDlg::ReadEbcdic() {
    return EbcdicValue(m_strEbcdic, m_strEbcdicInfo);
}

void CConverterDlg::ShowEbcdic(std::uint64_t value) {
    EbcdicView view = EbcdicFromValue(value, Mode());
    m_strEbcdic = std::move(view.text);
    m_strEbcdicInfo = std::move(view.info);
}

}  // namespace tavrel::dialog
