#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "platform/ansi_text.h"
#include "platform/cdialog.h"
#include "platform/controls.h"
#include "platform/dialog_units.h"
#include "platform/dialog_window.h"
#include "platform/mnemonic_text.h"
#include "platform/resources.h"
#include "platform/win_app.h"

bool CDialog::BuildWindow() {
    if (m_window != nullptr) {
        return true;
    }
    CDialog* owner = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    QWidget* ownerWindow = (owner != nullptr && owner != this) ? owner->Window() : nullptr;
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (m_template.style & kMinimizeBox) {
        flags |= Qt::Window | Qt::WindowMinimizeButtonHint;
    } else {
        flags |= Qt::Dialog;
    }
    m_windowOwner = std::make_unique<CDialogWindow>(*this, ownerWindow, flags);
    m_window = static_cast<CDialogWindow*>(m_windowOwner.get());
    m_window->setWindowTitle(AnsiToQString(m_template.caption));
    m_window->setObjectName(QString::number(m_template.id));

    const DialogUnits units = MeasureDialogUnits(m_window->font(), m_template);

    std::vector<QWidget*> widgets;
    widgets.reserve(m_template.items.size());
    for (const DlgItemTemplate& item : m_template.items) {
        QWidget* widget = CreateControl(item);
        widget->setGeometry(ControlRect(units, item));
        if (item.id != -1) {
            widget->setObjectName(QString::number(item.id));
            m_controls.emplace(item.id, widget);
        }
        DescribeControl(widget, item);
        const bool tabStop = (item.style & kTabStop) != 0;
        if (item.kind == CtlKind::Edit || item.kind == CtlKind::DropList ||
            item.kind == CtlKind::PushButton || item.kind == CtlKind::DefPushButton) {
            widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        } else {
            widget->setFocusPolicy(Qt::NoFocus);
        }
        if (tabStop) {
            m_tabStops.push_back(widget);
        }
        widgets.push_back(widget);
    }
    WireMnemonics(widgets);
    WireArrowKeys(widgets);
    WireDescriptions(widgets);
    for (std::size_t i = 1; i < m_tabStops.size(); ++i) {
        QWidget::setTabOrder(m_tabStops[i - 1], m_tabStops[i]);
    }

    m_window->setFixedSize(units.X(m_template.cx), units.Y(m_template.cy));

    BuildSystemMenu();
    return true;
}

QWidget* CDialog::CreateControl(const DlgItemTemplate& item) {
    const QString text = AnsiToQString(item.text != nullptr ? item.text : "");
    switch (item.kind) {
        case CtlKind::Label:
        case CtlKind::FillLabel:
        case CtlKind::NoticeLabel:
            return CreateLabel(item, text);
        case CtlKind::Icon: {
            // "#128" names icon resource 128; the control takes the icon's large size.
            auto* label = new QLabel(m_window);
            const QIcon icon = LoadIconResource(QString(text).remove('#').toInt()).Image();
            label->setPixmap(icon.pixmap(QSize(32, 32)));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
        case CtlKind::Edit:
            return CreateEdit(item);
        case CtlKind::DropList: {
            auto* list = new CDropList(m_window);
            list->setEditable(false);
            const int id = item.id;
            QObject::connect(list, &QComboBox::currentIndexChanged, m_window,
                             [this, id] { Dispatch(Notify::SelChange, id); });
            return list;
        }
        case CtlKind::UpDown: {
            auto* arrows = new CUpDown(m_window);
            const int id = item.id;
            QObject::connect(arrows, &CUpDown::deltaPos, m_window, [this, id](int delta) {
                NM_UPDOWN notification{{id, 0}, 0, delta};
                LRESULT result = 0;
                Dispatch(Notify::DeltaPos, id, {&notification, &result});
            });
            return arrows;
        }
        case CtlKind::PushButton:
        case CtlKind::DefPushButton:
            return CreateButton(item, text);
    }
    return nullptr;
}

QWidget* CDialog::CreateLabel(const DlgItemTemplate& item, const QString& text) {
    auto* label = new CStatic(m_window);
    label->setTextFormat(Qt::PlainText);
    label->setText(HasMnemonic(item) ? PlainText(item.text) : text);
    label->setWordWrap(false);
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    if (item.kind == CtlKind::FillLabel) {
        align = Qt::AlignCenter;
    } else if (item.kind == CtlKind::NoticeLabel) {
        align = Qt::AlignLeft | Qt::AlignVCenter;
    }
    label->setAlignment(align);
    return label;
}

QWidget* CDialog::CreateEdit(const DlgItemTemplate& item) {
    auto* edit = new CEdit((item.style & kUppercase) != 0, m_window);
    edit->setAlignment((item.style & kCenter)  ? Qt::AlignCenter
                       : (item.style & kRight) ? (Qt::AlignRight | Qt::AlignVCenter)
                                               : (Qt::AlignLeft | Qt::AlignVCenter));
    edit->setTextMargins(0, 0, 0, 0);
    const int id = item.id;
    QObject::connect(edit, &QLineEdit::textChanged, m_window,
                     [this, id] { Dispatch(Notify::Change, id); });
    QObject::connect(edit, &CEdit::focusLost, m_window,
                     [this, id] { Dispatch(Notify::KillFocus, id); });
    QObject::connect(edit, &CEdit::fieldFull, m_window,
                     [this, id] { Dispatch(Notify::MaxText, id); });
    return edit;
}

QWidget* CDialog::CreateButton(const DlgItemTemplate& item, const QString& text) {
    auto* button = new CButton(text, m_window);
    // Enter is the dialog's to route: the default button, a focused button, or IDOK.
    button->setAutoDefault(false);
    button->setDefault(item.kind == CtlKind::DefPushButton);
    const int id = item.id;
    QObject::connect(button, &QPushButton::clicked, m_window,
                     [this, id] { Dispatch(Notify::Clicked, id); });
    return button;
}

void CDialog::DescribeControl(QWidget* widget, const DlgItemTemplate& item) {
    if (item.name != nullptr) {
        widget->setAccessibleName(AnsiToQString(item.name));
    }
    if (item.description != nullptr) {
        widget->setAccessibleDescription(AnsiToQString(item.description));
    }
    // A button that shows a symbol rather than its name tells what it does when pointed at.
    const bool button = item.kind == CtlKind::PushButton || item.kind == CtlKind::DefPushButton;
    if (button && item.description != nullptr && item.name != nullptr &&
        PlainText(item.text) != AnsiToQString(item.name)) {
        widget->setToolTip(AnsiToQString(item.description));
    }
}

void CDialog::WireMnemonics(const std::vector<QWidget*>& widgets) {
    // A label's mnemonic moves the focus to the tab stop that follows it.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        if (!HasMnemonic(m_template.items[i])) {
            continue;
        }
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            if (m_template.items[j].style & kTabStop) {
                auto* label = static_cast<QLabel*>(widgets[i]);
                label->setTextFormat(Qt::AutoText);
                label->setText(AnsiToQString(m_template.items[i].text));
                label->setBuddy(widgets[j]);
                break;
            }
        }
    }
}

void CDialog::WireArrowKeys(const std::vector<QWidget*>& widgets) {
    // Up and Down in the edits right before an up-down step it.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const DlgItemTemplate& item = m_template.items[i];
        if (item.kind != CtlKind::UpDown || !(item.style & kArrowKeys)) {
            continue;
        }
        auto* arrows = static_cast<CUpDown*>(widgets[i]);
        for (std::size_t j = i; j > 0 && m_template.items[j - 1].kind == CtlKind::Edit; --j) {
            static_cast<CEdit*>(widgets[j - 1])->SetUpDown(arrows);
        }
    }
}

void CDialog::WireDescriptions(const std::vector<QWidget*>& widgets) {
    // Screen readers do not speak a static that changes while the focus is elsewhere, but they
    // speak the description of a control the focus enters: the static's text goes there too.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const DlgItemTemplate& item = m_template.items[i];
        const auto by = std::find_if(m_template.items.begin(), m_template.items.end(),
                                     [&item](const DlgItemTemplate& other) {
                                         return item.describedBy != 0 &&
                                                other.id == item.describedBy &&
                                                other.kind == CtlKind::Label;
                                     });
        if (by == m_template.items.end()) {
            continue;
        }
        const auto at = static_cast<std::size_t>(by - m_template.items.begin());
        QString lead;
        if (at > 0 && m_template.items[at - 1].kind == CtlKind::Label) {
            lead = PlainText(m_template.items[at - 1].text) + QLatin1Char(' ');
        }
        const QString own = AnsiToQString(item.description != nullptr ? item.description : "");
        QWidget* described = widgets[i];
        auto* describing = static_cast<CStatic*>(widgets[at]);
        const auto describe = [described, own, lead](const QString& text) {
            described->setAccessibleDescription(
                own.isEmpty() ? lead + text : own + QStringLiteral(". ") + lead + text);
        };
        describe(describing->text());
        QObject::connect(describing, &CStatic::textChanged, described, describe);
    }
}
