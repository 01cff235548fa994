#include "platform/dialog_builder.h"

#include <QComboBox>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <algorithm>

#include "platform/accessible_factory.h"
#include "platform/ansi_text.h"
#include "platform/controls.h"
#include "platform/dialog_units.h"
#include "platform/icon_images.h"
#include "platform/mnemonic_text.h"
#include "platform/panel_cache_style.h"
#include "platform/resources.h"

using namespace tavrel::convert;

namespace tavrel::platform {

namespace {

QWidget* CreateLabel(QWidget& window, const DlgItemTemplate& item, const QString& text);
QWidget* CreateEdit(QWidget& window, const DlgItemTemplate& item, CNotifySink& sink);
QWidget* CreateButton(QWidget& window, const DlgItemTemplate& item, const QString& text,
                      CNotifySink& sink);

QWidget* CreateControl(QWidget& window, const DlgItemTemplate& item, CNotifySink& sink) {
    const QString text = AnsiToQString(item.text != nullptr ? item.text : "");
    switch (item.kind) {
        case CtlKind::Label:
        case CtlKind::FillLabel:
        case CtlKind::NoticeLabel:
            return CreateLabel(window, item, text);
        case CtlKind::Icon: {
            // "#128" names icon resource 128; the control takes the icon's large size.
            auto* label = new QLabel(&window);
            const QIcon icon = LoadIconResource(QString(text).remove('#').toInt()).Image();
            label->setPixmap(icon.pixmap(QSize(32, 32)));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
        case CtlKind::Edit:
            return CreateEdit(window, item, sink);
        case CtlKind::DropList: {
            auto* list = new CDropList(&window);
            list->setEditable(false);
            const int id = item.id;
            QObject::connect(list, &QComboBox::currentIndexChanged, &window,
                             [&sink, id] { sink.Dispatch(Notify::SelChange, id, {}); });
            return list;
        }
        case CtlKind::UpDown: {
            auto* arrows = new CUpDown(&window);
            const int id = item.id;
            QObject::connect(arrows, &CUpDown::deltaPos, &window, [&sink, id](int delta) {
                NM_UPDOWN notification{{id, 0}, 0, delta};
                LRESULT result = 0;
                sink.Dispatch(Notify::DeltaPos, id, {&notification, &result});
            });
            return arrows;
        }
        case CtlKind::PushButton:
        case CtlKind::DefPushButton:
            return CreateButton(window, item, text, sink);
    }
    return nullptr;
}

QWidget* CreateLabel(QWidget& window, const DlgItemTemplate& item, const QString& text) {
    auto* label = new CStatic(&window);
    label->setTextFormat(Qt::PlainText);
    label->setText(HasMnemonic(item) ? PlainText(item.text) : text);
    label->setWordWrap((item.style & kWordWrap) != 0);
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    if (item.kind == CtlKind::FillLabel) {
        align = Qt::AlignCenter;
    } else if (item.kind == CtlKind::NoticeLabel) {
        align = Qt::AlignLeft | Qt::AlignVCenter;
    }
    label->setAlignment(align);
    return label;
}

QWidget* CreateEdit(QWidget& window, const DlgItemTemplate& item, CNotifySink& sink) {
    auto* edit = new CEdit((item.style & kUppercase) != 0, &window);
    edit->setAlignment((item.style & kCenter)  ? Qt::AlignCenter
                       : (item.style & kRight) ? (Qt::AlignRight | Qt::AlignVCenter)
                                               : (Qt::AlignLeft | Qt::AlignVCenter));
    edit->setTextMargins(0, 0, 0, 0);
    edit->setReadOnly((item.style & kReadOnly) != 0);
    if ((item.style & kUnicode) != 0) {
        edit->SetUnicode();
    }
    if ((item.style & kLiveText) != 0) {
        // Only the strategy is set: the family and size still follow the window's font.
        QFont font;
        font.setStyleStrategy(QFont::PreferNoShaping);
        edit->setFont(font);
        if (QStyle* style = PanelCacheStyle()) {
            edit->setStyle(style);
        }
    }
    const int id = item.id;
    // A keystroke's way in: the edit's change becomes the dialog's change notification.
    QObject::connect(edit, &QLineEdit::textChanged, &window,
                     [&sink, id] { sink.Dispatch(Notify::Change, id, {}); });
    QObject::connect(edit, &CEdit::focusLost, &window,
                     [&sink, id] { sink.Dispatch(Notify::KillFocus, id, {}); });
    QObject::connect(edit, &CEdit::fieldFull, &window,
                     [&sink, id] { sink.Dispatch(Notify::MaxText, id, {}); });
    return edit;
}

QWidget* CreateButton(QWidget& window, const DlgItemTemplate& item, const QString& text,
                      CNotifySink& sink) {
    auto* button = new CButton(text, &window);
    // Enter is the dialog's to route: the default button, a focused button, or IDOK.
    button->setAutoDefault(false);
    button->setDefault(item.kind == CtlKind::DefPushButton);
    const int id = item.id;
    QObject::connect(button, &QPushButton::clicked, &window,
                     [&sink, id] { sink.Dispatch(Notify::Clicked, id, {}); });
    return button;
}

void DescribeControl(QWidget* widget, const DlgItemTemplate& item) {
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

void WireMnemonics(const DlgTemplate& dialogTemplate, const std::vector<QWidget*>& widgets) {
    // A label's mnemonic moves the focus to the tab stop that follows it.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        if (!HasMnemonic(dialogTemplate.items[i])) {
            continue;
        }
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            if (dialogTemplate.items[j].style & kTabStop) {
                auto* label = static_cast<QLabel*>(widgets[i]);
                label->setTextFormat(Qt::AutoText);
                label->setText(AnsiToQString(dialogTemplate.items[i].text));
                label->setBuddy(widgets[j]);
                break;
            }
        }
    }
}

void WireArrowKeys(const DlgTemplate& dialogTemplate, const std::vector<QWidget*>& widgets) {
    // Up and Down in the edits right before an up-down step it.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const DlgItemTemplate& item = dialogTemplate.items[i];
        if (item.kind != CtlKind::UpDown || !(item.style & kArrowKeys)) {
            continue;
        }
        auto* arrows = static_cast<CUpDown*>(widgets[i]);
        for (std::size_t j = i; j > 0 && dialogTemplate.items[j - 1].kind == CtlKind::Edit; --j) {
            static_cast<CEdit*>(widgets[j - 1])->SetUpDown(arrows);
        }
    }
}

void WireDescriptions(const DlgTemplate& dialogTemplate, const std::vector<QWidget*>& widgets) {
    // Screen readers do not speak a static that changes while the focus is elsewhere, but they
    // speak the description of a control the focus enters: the static's text goes there too.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const DlgItemTemplate& item = dialogTemplate.items[i];
        const auto by = std::find_if(dialogTemplate.items.begin(), dialogTemplate.items.end(),
                                     [&item](const DlgItemTemplate& other) {
                                         return item.describedBy != 0 &&
                                                other.id == item.describedBy &&
                                                other.kind == CtlKind::Label;
                                     });
        if (by == dialogTemplate.items.end()) {
            continue;
        }
        const auto at = static_cast<std::size_t>(by - dialogTemplate.items.begin());
        QString lead;
        if (at > 0 && dialogTemplate.items[at - 1].kind == CtlKind::Label) {
            lead = PlainText(dialogTemplate.items[at - 1].text) + QLatin1Char(' ');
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

void WireAccelerators(QWidget& window, const DlgTemplate& dialogTemplate, CNotifySink& sink) {
    for (const DlgAccelerator& accelerator : dialogTemplate.accelerators) {
        auto* shortcut =
            new QShortcut(QKeySequence(QString::fromLatin1(accelerator.keys)), &window);
        const int command = accelerator.command;
        QObject::connect(shortcut, &QShortcut::activated, &window,
                         [&sink, command] { sink.Dispatch(Notify::Command, command, {}); });
    }
}

}  // namespace

CControlMap BuildDialogWindow(QWidget& window, const DlgTemplate& dialogTemplate,
                              CNotifySink& sink) {
    // Our controls tell assistive technology more than the toolkit's own would.
    InstallAccessibleFactories();
    window.setWindowTitle(AnsiToQString(dialogTemplate.caption));
    window.setObjectName(QString::number(dialogTemplate.id));

    const DialogUnits units = MeasureDialogUnits(window.font(), dialogTemplate);

    CControlMap controls;
    std::vector<QWidget*> tabStops;
    std::vector<QWidget*> widgets;
    widgets.reserve(dialogTemplate.items.size());
    for (const DlgItemTemplate& item : dialogTemplate.items) {
        QWidget* widget = CreateControl(window, item, sink);
        widget->setGeometry(ControlRect(units, item));
        if (item.id != -1) {
            widget->setObjectName(QString::number(item.id));
            controls.Add(item.id, CWidget(widget));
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
            tabStops.push_back(widget);
            controls.AddTabStop(CWidget(widget));
        }
        widgets.push_back(widget);
    }
    WireMnemonics(dialogTemplate, widgets);
    WireArrowKeys(dialogTemplate, widgets);
    WireDescriptions(dialogTemplate, widgets);
    WireAccelerators(window, dialogTemplate, sink);
    for (std::size_t i = 1; i < tabStops.size(); ++i) {
        QWidget::setTabOrder(tabStops[i - 1], tabStops[i]);
    }

    window.setFixedSize(units.X(dialogTemplate.cx), units.Y(dialogTemplate.cy));
    return controls;
}

}  // namespace tavrel::platform
