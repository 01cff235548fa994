#include "platform/menu.h"

bool CMenu::AppendMenu(UINT flags, UINT id, const char* text) {
    m_items.push_back({flags, id, text != nullptr ? CString(text) : CString()});
    return true;
}
