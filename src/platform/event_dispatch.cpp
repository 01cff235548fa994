#include <algorithm>

#include "platform/cdialog.h"
#include "platform/win_app.h"

namespace {

bool SameCommand(Notify a, Notify b) {
    // A button's click is its command, as IDOK on the OK button.
    auto command = [](Notify n) { return n == Notify::Command || n == Notify::Clicked; };
    return a == b || (command(a) && command(b));
}

const MessageMapEntry* FindEntry(const CMessageMap* map, Notify code, int id) {
    for (; map != nullptr; map = map->base) {
        for (const MessageMapEntry& entry : map->entries) {
            if (!SameCommand(entry.code, code)) {
                continue;
            }
            if (entry.ids.empty() ||
                std::find(entry.ids.begin(), entry.ids.end(), id) != entry.ids.end()) {
                return &entry;
            }
        }
    }
    return nullptr;
}

}  // namespace

bool CDialog::Dispatch(Notify code, int id, const NotifyArgs& args) {
    if (m_inExchange) {
        ++m_stats.dropped;
        return true;
    }
    const MessageMapEntry* entry = FindEntry(&GetMessageMap(), code, id);
    if (entry == nullptr) {
        if (code == Notify::Command && AfxGetApp() != nullptr) {
            return AfxGetApp()->OnCommand(id);
        }
        return false;
    }
    if (code != Notify::Paint && code != Notify::QueryDragIcon) {
        ++m_stats.dispatched;
    }
    const Current saved = m_current;
    m_current = {code, args.nID, args.lParam};
    entry->handler(*this, args);
    m_current = saved;
    return true;
}
