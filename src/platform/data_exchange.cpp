#include "platform/data_exchange.h"

#include "platform/ansi_text.h"
#include "platform/cdialog.h"
#include "platform/controls.h"
#include "platform/notify_lockout.h"

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    ++m_stats.exchanges;
    CNotifyLockout lockout(m_inExchange);
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return !dx.m_bFailed;
}

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
    if (pDX->m_bFailed) {
        return;
    }
    pDX->m_idLastControl = id;
    QWidget* control = pDX->m_pDlgWnd->GetDlgItem(id);
    // Most controls already show their member: compare in place, convert only what differs.
    if (auto* edit = qobject_cast<CEdit*>(control)) {
        const QString shown = edit->text();
        if (pDX->m_bSaveAndValidate) {
            if (!EqualsAnsi(shown, value)) {
                value = QStringToAnsi(shown);
            }
        } else if (EqualsAnsi(shown, value)) {
            // An edit's text is always what its validator made of it, within its limit, so
            // the member would be fitted to the very same text.
        } else if (edit->SetTextIfChanged(AnsiToQString(value))) {
            ++pDX->m_pDlgWnd->m_stats.textsSet;
        }
    } else if (auto* label = qobject_cast<CStatic*>(control)) {
        const QString shown = label->text();
        if (pDX->m_bSaveAndValidate) {
            if (!EqualsAnsi(shown, value)) {
                value = QStringToAnsi(shown);
            }
        } else if (!EqualsAnsi(shown, value)) {
            label->SetText(AnsiToQString(value));
            ++pDX->m_pDlgWnd->m_stats.textsSet;
        }
    }
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index) {
    if (pDX->m_bFailed) {
        return;
    }
    pDX->m_idLastControl = id;
    if (auto* list = qobject_cast<QComboBox*>(pDX->m_pDlgWnd->GetDlgItem(id))) {
        if (pDX->m_bSaveAndValidate) {
            index = list->currentIndex();
        } else if (list->currentIndex() != index) {
            list->setCurrentIndex(index);
            ++pDX->m_pDlgWnd->m_stats.textsSet;
        }
    }
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars) {
    if (pDX->m_bFailed) {
        return;
    }
    auto* edit = qobject_cast<CEdit*>(pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl));
    if (!pDX->m_bSaveAndValidate) {
        if (edit != nullptr && edit->maxLength() != maxChars) {
            edit->setMaxLength(maxChars);
        }
        return;
    }
    if (static_cast<int>(value.size()) > maxChars) {
        CString text = "Geben Sie bitte nicht mehr als %1 Zeichen ein.";
        text.replace(text.find("%1"), 2, std::to_string(maxChars));
        pDX->m_pDlgWnd->MessageBox(text, "tavrel", MB_ICONERROR);
        if (edit != nullptr) {
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
        }
        pDX->Fail();
    } else if (edit != nullptr && edit->maxLength() != maxChars) {
        edit->setMaxLength(maxChars);
    }
}
