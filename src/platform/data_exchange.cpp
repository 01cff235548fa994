#include "platform/data_exchange.h"

#include <QComboBox>

#include "platform/ansi_text.h"
#include "platform/controls.h"

using namespace tavrel::convert;

namespace tavrel::platform {

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
    if (pDX->Failed()) {
        return;
    }
    QWidget* control = pDX->Visit(id);
    // Most controls already show their member: compare in place, convert only what differs.
    if (auto* edit = qobject_cast<CEdit*>(control)) {
        const QString shown = edit->text();
        if (pDX->Saving()) {
            if (!EqualsAnsi(shown, value)) {
                value = QStringToAnsi(shown);
            }
        } else if (EqualsAnsi(shown, value)) {
            // An edit's text is always what its validator made of it, within its limit, so
            // the member would be fitted to the very same text.
        } else if (edit->SetTextIfChanged(AnsiToQString(value))) {
            pDX->CountTextSet();
        }
    } else if (auto* label = qobject_cast<CStatic*>(control)) {
        const QString shown = label->text();
        if (pDX->Saving()) {
            if (!EqualsAnsi(shown, value)) {
                value = QStringToAnsi(shown);
            }
        } else if (!EqualsAnsi(shown, value)) {
            label->SetText(AnsiToQString(value));
            pDX->CountTextSet();
        }
    }
}

void DDX_Utf8Text(CDataExchange* pDX, int id, std::string& value) {
    if (pDX->Failed()) {
        return;
    }
    QWidget* control = pDX->Visit(id);
    QString shown;
    if (auto* edit = qobject_cast<CEdit*>(control)) {
        shown = edit->text();
    } else if (auto* label = qobject_cast<CStatic*>(control)) {
        shown = label->text();
    } else {
        return;
    }
    const QString member = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
    if (pDX->Saving()) {
        value = shown.toStdString();
        return;
    }
    if (shown == member) {
        return;
    }
    if (auto* edit = qobject_cast<CEdit*>(control)) {
        edit->SetTextIfChanged(member);
    } else {
        static_cast<CStatic*>(control)->SetText(member);
    }
    pDX->CountTextSet();
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index) {
    if (pDX->Failed()) {
        return;
    }
    if (auto* list = qobject_cast<QComboBox*>(pDX->Visit(id))) {
        if (pDX->Saving()) {
            index = list->currentIndex();
        } else if (list->currentIndex() != index) {
            list->setCurrentIndex(index);
            pDX->CountTextSet();
        }
    }
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars) {
    if (pDX->Failed()) {
        return;
    }
    auto* edit = qobject_cast<CEdit*>(pDX->LastControl());
    if (!pDX->Saving()) {
        if (edit != nullptr && edit->maxLength() != maxChars) {
            edit->setMaxLength(maxChars);
        }
        return;
    }
    if (static_cast<int>(value.size()) > maxChars) {
        CString text = "Geben Sie bitte nicht mehr als %1 Zeichen ein.";
        text.replace(text.find("%1"), 2, std::to_string(maxChars));
        pDX->Report(text, "tavrel");
        if (edit != nullptr) {
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
        }
        pDX->Fail();
    } else if (edit != nullptr && edit->maxLength() != maxChars) {
        edit->setMaxLength(maxChars);
    }
}

}  // namespace tavrel::platform
