#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "platform/win_app.h"
#include "support/dialog_fixture.h"

namespace {

const QString kAboutCaption = QString::fromLatin1(
    "Info \xFC"
    "ber Tavrel");

// How a test closes the About box.
enum class Close { OkButton, Enter, Escape, CloseBox };

// An About box seen while it was open.
struct SeenAbout {
    QString objectName;
    QString caption;
    QStringList labels;
    QStringList buttons;
    QString focused;  // text of the button that has the focus
    bool hasIcon = false;
    bool modal = false;
    QWidget* owner = nullptr;
    QPoint centre;  // of the window rectangles, frames included
    QPoint ownerCentre;
    QSize frameMargins;  // frame width and height less the client's
    int result = -1;
};

// Watches for the About box, records it and closes it the way the test asks.
class AboutWatcher {
  public:
    AboutWatcher() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }
    Close how = Close::OkButton;
    // Called while the box is open, before it is closed.
    std::function<void(QDialog*)> onOpen;
    std::vector<SeenAbout> seen;

  private:
    void Poll() {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || qobject_cast<QMessageBox*>(box) != nullptr ||
            box == m_handling) {
            return;
        }
        m_handling = box;
        SeenAbout about;
        about.objectName = box->objectName();
        about.caption = box->windowTitle();
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            about.labels << label->text();
            about.hasIcon = about.hasIcon || !label->pixmap().isNull();
        }
        QPushButton* ok = nullptr;
        for (QPushButton* button : box->findChildren<QPushButton*>()) {
            about.buttons << button->text();
            ok = button;
        }
        if (auto* focused = qobject_cast<QPushButton*>(box->focusWidget())) {
            about.focused = focused->text();
        }
        about.modal = box->isModal() && box->windowModality() == Qt::ApplicationModal;
        about.owner = box->parentWidget();
        about.centre = box->frameGeometry().center();
        about.frameMargins = box->frameGeometry().size() - box->geometry().size();
        if (about.owner != nullptr) {
            about.ownerCentre = about.owner->frameGeometry().center();
        }
        const std::size_t index = seen.size();
        seen.push_back(about);
        QObject::connect(box, &QDialog::finished, box,
                         [this, index](int result) { seen[index].result = result; });
        if (onOpen) {
            onOpen(box);
        }
        QWidget* keys = box->focusWidget() != nullptr ? box->focusWidget() : box;
        switch (how) {
            case Close::OkButton:
                if (ok != nullptr) {
                    QTest::mouseClick(ok, Qt::LeftButton);
                }
                break;
            case Close::Enter:
                QTest::keyClick(keys, Qt::Key_Return);
                break;
            case Close::Escape:
                QTest::keyClick(keys, Qt::Key_Escape);
                break;
            case Close::CloseBox:
                box->close();
                break;
        }
        if (box->isVisible()) {
            box->reject();  // keeps a failing test from hanging
        }
        m_handling = nullptr;
    }

    QTimer m_timer;
    QDialog* m_handling = nullptr;
};

// The converter registered as the application's main window, as at program start.
class AboutTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        app.m_pMainWnd = dlg.get();
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        DialogTest::TearDown();
    }

    // Makes a new converter window, for tests that close one.
    void Reopen() {
        app.m_pMainWnd = nullptr;
        TearDown();
        SetUp();
    }

    std::map<int, QString> FieldTexts() const {
        std::map<int, QString> texts;
        for (int id = 1000; id <= 1039; ++id) {
            if (Edit(id) != nullptr || Combo(id) != nullptr || id == IDC_ANSI_INFO ||
                id == IDC_EBCDIC_INFO) {
                texts[id] = Text(id);
            }
        }
        return texts;
    }

    // A click on a control through the window system, which a modal box blocks.
    void ClickThroughWindow(int id) {
        QWidget* control = Control(id);
        const QPoint at = control->mapTo(dlg->Window(), control->rect().center());
        QTest::mouseClick(dlg->Window()->windowHandle(), Qt::LeftButton, {}, at);
    }

    CWinApp app;
    AboutWatcher about;
};

const int kTabOrder[] = {1014, 1013, 1012, 1010, 1000, 1009, 1008, 1007, 1006, 1002,
                         1005, 1004, 1003, 1017, 1016, 1015, 1035, 1034, 1033, 1032,
                         1031, 1030, 1029, 1023, 1011, 1001, 1019, 1021, 1018, 1022,
                         1036, 1037, 1038, 1024, 1039, 1026, 1028};

TEST_F(AboutTest, QuestionButtonOpensTheAboutBoxModallyCentredOnTheMainWindow) {
    Click(IDC_INFO);
    ASSERT_EQ(about.seen.size(), 1u);
    const SeenAbout& box = about.seen.front();
    EXPECT_EQ(box.objectName, "100");
    EXPECT_EQ(box.caption, kAboutCaption);
    EXPECT_TRUE(box.labels.contains("Tavrel, Version 1.01"))
        << box.labels.join(" | ").toStdString();
    EXPECT_TRUE(box.hasIcon);
    EXPECT_EQ(box.buttons, QStringList({"OK"}));
    EXPECT_EQ(box.focused, "OK") << "the only tab stop has the focus";
    EXPECT_TRUE(box.modal);
    EXPECT_EQ(box.owner, dlg->Window());
    // Centred on the main window give or take its own frame (exactly: see the disabled test).
    EXPECT_LE(std::abs(box.centre.x() - box.ownerCentre.x()), 1 + box.frameMargins.width());
    EXPECT_LE(std::abs(box.centre.y() - box.ownerCentre.y()), 1 + box.frameMargins.height());
    EXPECT_EQ(box.result, IDOK);
    EXPECT_TRUE(dlg->Window()->isVisible());
}

// The box is placed from its client size before it has a frame, so once shown its window
// rectangle sits half a frame right of and below the centre of the main window.
TEST_F(AboutTest, AboutBoxWindowIsCentredExactly) {
    Click(IDC_INFO);
    ASSERT_EQ(about.seen.size(), 1u);
    const SeenAbout& box = about.seen.front();
    EXPECT_LE(std::abs(box.centre.x() - box.ownerCentre.x()), 1);
    EXPECT_LE(std::abs(box.centre.y() - box.ownerCentre.y()), 1);
}

TEST_F(AboutTest, AboutBoxClosesWithOkEnterEscapeAndItsCloseBox) {
    const std::pair<Close, int> cases[] = {
        {Close::OkButton, IDOK},
        {Close::Enter, IDOK},
        {Close::Escape, IDCANCEL},
        {Close::CloseBox, IDCANCEL},
    };
    for (auto [how, result] : cases) {
        SCOPED_TRACE(static_cast<int>(how));
        about.how = how;
        about.seen.clear();
        Click(IDC_INFO);
        ASSERT_EQ(about.seen.size(), 1u);
        EXPECT_EQ(about.seen.front().result, result);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(dlg->Window()->isVisible()) << "closing the box leaves the main window open";
    }
}

TEST_F(AboutTest, MainWindowTakesNoInputWhileTheBoxIsOpen) {
    TypeInto(IDC_HEX0, "12");
    Enter(IDC_HEX1);
    const std::map<int, QString> before = FieldTexts();
    about.onOpen = [this](QDialog*) {
        ClickThroughWindow(IDC_INFO);
        ClickThroughWindow(IDC_ROTATE_LEFT);
        QTest::keyClick(dlg->Window()->windowHandle(), Qt::Key_7);
    };
    dlg->SysCommand(IDM_ABOUTBOX);
    EXPECT_EQ(about.seen.size(), 1u) << "no second About box";
    EXPECT_EQ(FieldTexts(), before);

    // The same click reaches the main window once the box is closed.
    ClickThroughWindow(IDC_ROTATE_LEFT);
    EXPECT_EQ(Text(IDC_HEX0), "00000024");
}

TEST_F(AboutTest, ClosingTheAboutBoxLeavesEveryFieldUnchanged) {
    TypeInto(IDC_HEX1, "89ABCDEF");
    TypeInto(IDC_HEX0, "01234567");
    TypeInto(IDC_ANSI, "Qz");
    Enter(IDC_SIGN);
    Key(Qt::Key_Down);
    Enter(IDC_SIGN);
    const std::map<int, QString> before = FieldTexts();
    std::map<int, QString> whileOpen;
    about.onOpen = [&](QDialog*) { whileOpen = FieldTexts(); };
    for (Close how : {Close::OkButton, Close::Enter, Close::Escape, Close::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(how));
        about.how = how;
        const long textsSet = dlg->Stats().textsSet;
        Click(IDC_INFO);
        EXPECT_EQ(whileOpen, before);
        EXPECT_EQ(FieldTexts(), before);
        EXPECT_EQ(dlg->Stats().textsSet, textsSet) << "no control was rewritten";
        Enter(IDC_SIGN);
    }
    EXPECT_EQ(about.seen.size(), 4u);
}

TEST_F(AboutTest, WindowMenuCommandsSixteenToThirtyOneOpenTheAboutBox) {
    for (UINT command = 0x0010; command <= 0x001F; ++command) {
        SCOPED_TRACE(command);
        const std::size_t seen = about.seen.size();
        dlg->SysCommand(command);
        ASSERT_EQ(about.seen.size(), seen + 1);
        EXPECT_EQ(about.seen.back().objectName, "100");
    }
    for (UINT command : {0x0000u, 0x0020u, 0x000Fu}) {
        SCOPED_TRACE(command);
        dlg->SysCommand(command);
    }
    EXPECT_EQ(about.seen.size(), 16u) << "commands outside 16 to 31 open nothing";
    EXPECT_TRUE(dlg->Window()->isVisible());
}

TEST_F(AboutTest, MaximiseIsRefusedAndOtherWindowCommandsGoToDefaultProcessing) {
    dlg->SysCommand(SC_MAXIMIZE);
    EXPECT_TRUE(dlg->Window()->isVisible());
    EXPECT_FALSE(dlg->Window()->isMaximized());
    for (UINT command = SC_MAXIMIZE + 1; command <= SC_MAXIMIZE + 0xF; ++command) {
        SCOPED_TRACE(command);
        dlg->SysCommand(command);
        EXPECT_TRUE(dlg->Window()->isVisible());
        EXPECT_FALSE(dlg->Window()->isMaximized());
    }
    EXPECT_TRUE(about.seen.empty()) << "0xF031 to 0xF03F are no About commands";

    dlg->SysCommand(SC_MINIMIZE);
    EXPECT_TRUE(dlg->IsIconic());
    dlg->SysCommand(SC_RESTORE);
    EXPECT_FALSE(dlg->IsIconic());

    dlg->SysCommand(SC_CLOSE);
    EXPECT_FALSE(dlg->Window()->isVisible());
    EXPECT_EQ(dlg->Result(), IDCANCEL);
    EXPECT_TRUE(about.seen.empty());
}

TEST_F(AboutTest, WindowMenuEndsWithTheAboutItem) {
    const std::vector<CMenu::Item>& items = dlg->GetSystemMenu(false)->Items();
    ASSERT_GE(items.size(), 3u) << "the platform's own items come first";
    const CMenu::Item& separator = items[items.size() - 2];
    const CMenu::Item& info = items.back();
    EXPECT_TRUE(separator.flags & MF_SEPARATOR);
    EXPECT_EQ(separator.id, 0u);
    EXPECT_FALSE(info.flags & MF_SEPARATOR);
    EXPECT_EQ(info.id, 16u);
    EXPECT_EQ(info.text,
              "Inf&o \xFC"
              "ber Tavrel...");
    for (std::size_t i = 0; i + 2 < items.size(); ++i) {
        EXPECT_NE(items[i].id, 16u);
    }
}

TEST_F(AboutTest, WindowMenuItemOpensTheAboutBox) {
    QStringList menuTexts;
    QTimer menuWatcher;
    menuWatcher.setInterval(5);
    QObject::connect(&menuWatcher, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || !menuTexts.isEmpty()) {
            return;
        }
        for (const QAction* action : menu->actions()) {
            menuTexts << action->text();
        }
        QTest::keyClick(menu, Qt::Key_O);
    });
    menuWatcher.start();
    QTest::keyClick(dlg->Window(), Qt::Key_Space, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !about.seen.empty(); }, 2000));
    ASSERT_FALSE(menuTexts.isEmpty()) << "Alt+Space opens the window menu";
    EXPECT_EQ(menuTexts.last(), QString::fromLatin1("Inf&o \xFC"
                                                    "ber Tavrel..."));
    ASSERT_EQ(about.seen.size(), 1u);
    EXPECT_EQ(about.seen.front().caption, kAboutCaption);
}

TEST_F(AboutTest, EnterInAFieldMovesOnAndNeverCloses) {
    const std::size_t count = std::size(kTabOrder);
    for (std::size_t i = 0; i < count; ++i) {
        const int id = kTabOrder[i];
        if (Edit(id) == nullptr && Combo(id) == nullptr) {
            continue;  // Enter presses a push button that has the focus
        }
        SCOPED_TRACE(id);
        Enter(id);
        Key(Qt::Key_Return);
        EXPECT_TRUE(dlg->Window()->isVisible());
        EXPECT_EQ(FocusedId(), kTabOrder[(i + 1) % count]);
    }
    EXPECT_TRUE(about.seen.empty());
}

TEST_F(AboutTest, EscapeClosesWithCancelWhereverTheFocusIs) {
    for (int id : {IDC_EBCDIC, IDC_DECMODE, IDC_ROTATE_LEFT, IDC_BIN3}) {
        SCOPED_TRACE(id);
        Reopen();
        Enter(id);
        Key(Qt::Key_Escape);
        EXPECT_FALSE(dlg->Window()->isVisible());
        EXPECT_EQ(dlg->Result(), IDCANCEL);
    }
    Reopen();
    dlg->Window()->close();  // the close box
    EXPECT_FALSE(dlg->Window()->isVisible());
    EXPECT_EQ(dlg->Result(), IDCANCEL);
}

TEST_F(AboutTest, AltMnemonicsMoveTheFocusToTheirFields) {
    const std::pair<Qt::Key, int> cases[] = {
        {Qt::Key_D, IDC_SIGN},     {Qt::Key_B, IDC_BIN7}, {Qt::Key_O, IDC_OCT2},
        {Qt::Key_C, IDC_OCTBYTE7}, {Qt::Key_H, IDC_HEX1}, {Qt::Key_A, IDC_ANSI},
        {Qt::Key_E, IDC_OEM},
    };
    for (auto [key, target] : cases) {
        SCOPED_TRACE(target);
        Enter(IDC_EBCDIC);
        QTest::keyClick(dlg->Window(), key, Qt::AltModifier);
        EXPECT_EQ(FocusedId(), target);
        if (CEdit* edit = Edit(target)) {
            EXPECT_EQ(edit->selectedText(), edit->text()) << "the whole text is selected";
        }
    }
    EXPECT_TRUE(about.seen.empty());
}

TEST_F(AboutTest, TabVisitsEveryTabStopInOrderAndWraps) {
    ASSERT_EQ(FocusedId(), IDC_SIGN);
    std::vector<int> forward;
    for (std::size_t i = 0; i < std::size(kTabOrder); ++i) {
        Key(Qt::Key_Tab);
        forward.push_back(FocusedId());
    }
    std::vector<int> expected(std::begin(kTabOrder) + 1, std::end(kTabOrder));
    expected.push_back(IDC_SIGN);
    EXPECT_EQ(forward, expected);
    EXPECT_EQ(std::count(forward.begin(), forward.end(), IDC_SPIN), 0);

    std::vector<int> backward;
    for (std::size_t i = 0; i < std::size(kTabOrder); ++i) {
        Key(Qt::Key_Tab, Qt::ShiftModifier);
        backward.push_back(FocusedId());
    }
    ASSERT_FALSE(backward.empty());
    EXPECT_EQ(backward.front(), IDC_DECMODE) << "Shift+Tab from the sign list";
    std::vector<int> reversed(std::rbegin(kTabOrder), std::rend(kTabOrder));
    EXPECT_EQ(backward, reversed);
    EXPECT_TRUE(about.seen.empty());
}

}  // namespace
