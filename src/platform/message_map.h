#pragma once

#include <concepts>
#include <vector>

#include "platform/win_types.h"

namespace tavrel::platform {

class CDialog;

// What a control or the window reports.
enum class Notify {
    Change,         // an edit's text changed
    KillFocus,      // an edit lost the keyboard focus
    MaxText,        // an edit refused an insertion beyond its limit
    SelChange,      // a drop-down list's selection changed
    Clicked,        // a push button was pressed
    DeltaPos,       // an up-down arrow was pressed
    Command,        // a dialog command (IDOK, IDCANCEL)
    SysCommand,     // a window-menu command
    Paint,          // the window needs painting
    QueryDragIcon,  // the window asks for its drag icon
};

// Everything a handler may be given; each handler takes the part its signature names.
struct NotifyArgs {
    NM_UPDOWN* updown = nullptr;
    LRESULT* result = nullptr;
    UINT nID = 0;  // the window command; for a control's notification, the control's ID
    LPARAM lParam = 0;
};

using HandlerThunk = void (*)(CDialog& dialog, const NotifyArgs& args);

// One row of an event table: a notification from one of the controls goes to the handler.
struct MessageMapEntry {
    Notify code;
    std::vector<int> ids;  // control IDs or commands; empty for notifications of the window
    HandlerThunk handler;
};

// An event table and the table of the class it derives from.
struct CMessageMap {
    const CMessageMap* base;
    std::vector<MessageMapEntry> entries;
};

namespace message_map_detail {

template <class M>
struct MemberOf;
template <class T, class F>
struct MemberOf<F T::*> {
    using Class = T;
};

}  // namespace message_map_detail

// Calls the member function M of the dialog with what its signature takes.
template <auto M>
void InvokeHandler(CDialog& dialog, const NotifyArgs& args) {
    using T = typename message_map_detail::MemberOf<decltype(M)>::Class;
    T& self = static_cast<T&>(dialog);
    if constexpr (std::invocable<decltype(M), T&>) {
        (self.*M)();
    } else if constexpr (std::invocable<decltype(M), T&, NMHDR*, LRESULT*>) {
        (self.*M)(&args.updown->hdr, args.result);
    } else if constexpr (std::invocable<decltype(M), T&, UINT, LPARAM>) {
        (self.*M)(args.nID, args.lParam);
    } else {
        static_assert(std::invocable<decltype(M), T&>, "unsupported handler signature");
    }
}

// A row of an event table: ON<&CMyDlg::OnChangeBin>(Notify::Change, {1003, 1004}).
template <auto M>
MessageMapEntry ON(Notify code, std::vector<int> ids = {}) {
    return {code, std::move(ids), &InvokeHandler<M>};
}

}  // namespace tavrel::platform
