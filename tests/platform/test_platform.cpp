#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "platform/ansi_text.h"
#include "platform/cdialog.h"
#include "platform/controls.h"
#include "platform/data_exchange.h"
#include "platform/dialog_units.h"
#include "platform/panel_cache_style.h"
#include "platform/win_app.h"
#include "support/box_watcher.h"

using namespace tavrel::convert;
using namespace tavrel::platform;

namespace {

TEST(AnsiText, EveryByteRoundTripsThroughUnicode) {
    for (int b = 0; b < 256; ++b) {
        const CString ansi(1, static_cast<char>(b));
        const QString text = AnsiToQString(ansi);
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(QStringToAnsi(text), ansi) << b;
    }
    EXPECT_EQ(AnsiToQString("\x80\x81\xE4").toStdU16String(), u"\u20AC\u0081\u00E4");
}

TEST(AnsiText, CharactersWithoutAByteBecomeOneByteEach) {
    const struct {
        const char16_t* typed;
        const char* ansi;
    } cases[] = {
        {u"\u0104\u0107", "Ac"},  // letters with accents Windows-1252 lacks
        {u"\u0416\u4E2D", "??"},  // Cyrillic, CJK
        {u"e\u0301", "\xE9"},     // letter + combining accent composes first
        {u"\U0001F600x", "?x"},   // a surrogate pair is one character
        {u"\uFB01", "?"},         // a ligature would be two letters
        {u"\u00B2\u2460\u2211",
         "\xB2"
         "1?"},                            // compatibility forms fit, a sum sign does not
        {u"\x01\x1F\u200F", "\x01\x1F?"},  // control characters stay, a direction mark does not
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        EXPECT_EQ(QStringToAnsi(typed), CString(c.ansi));
    }
    const QChar lone[] = {QChar(0xD800)};
    EXPECT_EQ(QStringToAnsi(QString(lone, 1)), "?");
}

TEST(EditControl, UpperCaseKeepsTheLengthAndCompareBeforeSetKeepsTheCaret) {
    CEdit edit(true, nullptr);
    edit.setMaxLength(8);
    edit.setText(QString::fromUtf16(u"ab\u00DF\u00FF"));
    EXPECT_EQ(edit.text(), QString::fromUtf16(u"AB\u00DF\u0178"));
    edit.setCursorPosition(1);
    EXPECT_FALSE(edit.SetTextIfChanged(QStringLiteral("ab\u00DF\u00FF")))
        << "the same text in other case is no change for an upper-case edit";
    EXPECT_EQ(edit.cursorPosition(), 1);
    EXPECT_TRUE(edit.SetTextIfChanged(QStringLiteral("abc")));
    EXPECT_EQ(edit.text(), "ABC");
}

TEST(EditControl, AnOverflowingPasteInsertsWhatFitsAndReportsAFullField) {
    CEdit edit(false, nullptr);
    edit.setMaxLength(8);
    int full = 0;
    QObject::connect(&edit, &CEdit::fieldFull, [&full] { ++full; });
    QApplication::clipboard()->setText(QString(1 << 20, QChar(0x0416)));
    edit.paste();
    EXPECT_EQ(edit.text(), QString(8, '?'));
    EXPECT_EQ(full, 1);
}

// A small dialog of its own: two edits, a list and a label, with counting handlers.
constexpr std::array<DlgItemTemplate, 5> kItems{{
    {CtlKind::Label, -1, "&First", 4, 4, 30, 8, 0, nullptr},
    {CtlKind::Edit, 10, nullptr, 40, 4, 40, 12, kTabStop, "first"},
    {CtlKind::Edit, 11, nullptr, 40, 20, 40, 12, kTabStop, "second"},
    {CtlKind::DropList, 12, nullptr, 40, 36, 40, 40, kTabStop, "list"},
    {CtlKind::Label, 13, "Static", 4, 52, 80, 8, kNoPrefix, "label"},
}};
constexpr std::array<DlgInitEntry, 2> kInit{{{12, "zero"}, {12, "one"}}};
const DlgTemplate kSmall{200, "Small", 100, 70, 0, kItems, kInit};

class CSmallDlg : public CDialog {
  public:
    CSmallDlg() : CDialog(kSmall) {}
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, 10, m_first);
        DDV_MaxChars(pDX, m_first, 3);
        DDX_Text(pDX, 11, m_second);
        DDV_MaxChars(pDX, m_second, 5);
        DDX_CBIndex(pDX, 12, m_index);
        DDX_Text(pDX, 13, m_label);
    }
    const CMessageMap& GetMessageMap() const override {
        static const CMessageMap map{&CDialog::GetMessageMap(),
                                     {ON<&CSmallDlg::OnChange>(Notify::Change, {10, 11}),
                                      ON<&CSmallDlg::OnList>(Notify::SelChange, {12}),
                                      ON<&CSmallDlg::OnKill>(Notify::KillFocus, {10})}};
        return map;
    }
    void OnChange() { ++changes; }
    void OnList() { ++lists; }
    void OnKill() { ++kills; }

    CString m_first, m_second, m_label = "x&y";
    int m_index = 1;
    int changes = 0, lists = 0, kills = 0;
};

class SmallDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dlg.Create());
        dlg.Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.Window()));
    }
    CEdit* Edit(int id) { return qobject_cast<CEdit*>(dlg.GetDlgItem(id)); }
    CSmallDlg dlg;
    BoxWatcher boxes;
};

TEST_F(SmallDialogTest, LoadSetsLimitsListAndLabelWithoutRunningHandlers) {
    EXPECT_EQ(Edit(10)->maxLength(), 3);
    EXPECT_EQ(Edit(11)->maxLength(), 5);
    auto* list = qobject_cast<QComboBox*>(dlg.GetDlgItem(12));
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentText(), "one");
    EXPECT_EQ(qobject_cast<QLabel*>(dlg.GetDlgItem(13))->text(), "x&y") << "no mnemonic here";
    dlg.m_first = "abc";
    dlg.m_index = 0;
    dlg.UpdateData(false);
    EXPECT_EQ(Edit(10)->text(), "abc");
    EXPECT_EQ(dlg.changes, 0);
    EXPECT_EQ(dlg.lists, 0);
}

TEST_F(SmallDialogTest, UserEditsReachTheTableAndSaveCopiesThem) {
    Edit(11)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(Edit(11), "hi");
    EXPECT_EQ(dlg.changes, 2);
    dlg.UpdateData(true);
    EXPECT_EQ(dlg.m_second, "hi");
}

TEST_F(SmallDialogTest, LoadLeavesEqualTextsAndTheirCaretAlone) {
    Edit(10)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(Edit(10), "ab");
    Edit(10)->setCursorPosition(1);
    dlg.UpdateData(true);
    const long before = dlg.Stats().textsSet;
    dlg.m_second = "new";
    dlg.UpdateData(false);
    EXPECT_EQ(dlg.Stats().textsSet - before, 1);
    EXPECT_EQ(Edit(10)->cursorPosition(), 1);
}

TEST_F(SmallDialogTest, SaveStopsAtATextOverItsLimitWithTheFrameworkMessage) {
    Edit(10)->setMaxLength(10);
    Edit(10)->setText("abcdef");
    Edit(11)->setText("later");
    dlg.m_second = "kept";
    EXPECT_FALSE(dlg.UpdateData(true));
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text, "Geben Sie bitte nicht mehr als 3 Zeichen ein.");
    EXPECT_EQ(dlg.m_first, "abcdef");
    EXPECT_EQ(dlg.m_second, "kept") << "members after the failing one stay";
    EXPECT_EQ(QApplication::focusWidget(), Edit(10));
}

TEST_F(SmallDialogTest, MessageBoxTakesTheFocusAndGivesItBack) {
    Edit(11)->setFocus(Qt::TabFocusReason);
    Edit(10)->setFocus(Qt::MouseFocusReason);
    const int killsBefore = dlg.kills;
    dlg.MessageBox("text\n", "caption", MB_ICONERROR);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].caption, "caption");
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.seen[0].owner, dlg.Window());
    EXPECT_TRUE(boxes.seen[0].modal);
    EXPECT_EQ(dlg.kills, killsBefore + 1) << "opening the box is a focus loss";
    EXPECT_EQ(QApplication::focusWidget(), Edit(10));
}

TEST_F(SmallDialogTest, NextControlWrapsAndTheMnemonicFindsTheNextTabStop) {
    QWidget* list = dlg.GetDlgItem(12);
    list->setFocus(Qt::TabFocusReason);
    dlg.NextDlgCtl();
    EXPECT_EQ(QApplication::focusWidget(), Edit(10));
    QTest::keyClick(dlg.Window(), Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Edit(10));
    QTest::keyClick(Edit(10), Qt::Key_Return);
    EXPECT_FALSE(dlg.Window()->isVisible()) << "a dialog without its own OnOK ends on Enter";
    EXPECT_EQ(dlg.Result(), IDOK);
}

TEST(DialogUnits, LabelsWiderThanTheirBoxWidenTheUnit) {
    const DialogUnits units = MeasureDialogUnits(QApplication::font(), kSmall);
    const QFontMetricsF metrics(QApplication::font());
    EXPECT_GE(units.X(80), metrics.horizontalAdvance(QStringLiteral("Static")));
    EXPECT_GE(units.baseX, metrics.horizontalAdvance(QStringLiteral(
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                               52.0);
    EXPECT_EQ(units.X(0), 0);
}

}  // namespace

namespace {

class CCountingApp : public CWinApp {
  public:
    void OnHelp() override { ++helps; }
    int helps = 0;
};

TEST_F(SmallDialogTest, HelpKeyAndWindowMenuReachTheApplication) {
    CCountingApp app;
    QTest::keyClick(Edit(10), Qt::Key_F1);
    EXPECT_EQ(app.helps, 1);
    dlg.SysCommand(SC_CONTEXTHELP);
    EXPECT_EQ(app.helps, 2);
    EXPECT_TRUE(dlg.Window()->isVisible());
    dlg.SysCommand(SC_CLOSE);
    EXPECT_FALSE(dlg.Window()->isVisible());
    EXPECT_EQ(dlg.Result(), IDCANCEL);
}

}  // namespace

namespace {

// An edit rewritten on every change of a value skips shaping, and only that: its family and
// size still come from the window, also after the desktop's font changes.
constexpr std::array<DlgItemTemplate, 2> kLiveItems{{
    {CtlKind::Edit, 20, nullptr, 4, 4, 60, 12, kTabStop | kUnicode, "plain"},
    {CtlKind::Edit, 21, nullptr, 4, 20, 60, 12, kTabStop | kUnicode | kLiveText, "live"},
}};
const DlgTemplate kLive{201, "Live", 70, 40, 0, kLiveItems, {}};

class CLiveDlg : public CDialog {
  public:
    CLiveDlg() : CDialog(kLive) {}
};

TEST(LiveTextEdit, SkipsShapingAndFollowsTheApplicationFont) {
    const QFont before = QApplication::font();
    CLiveDlg dlg;
    ASSERT_TRUE(dlg.Create());
    QWidget* plain = dlg.GetDlgItem(20);
    QWidget* live = dlg.GetDlgItem(21);
    EXPECT_TRUE(live->font().styleStrategy() & QFont::PreferNoShaping);
    EXPECT_FALSE(plain->font().styleStrategy() & QFont::PreferNoShaping);
    EXPECT_EQ(live->font().family(), plain->font().family());

    QFont larger = before;
    larger.setPointSizeF(before.pointSizeF() + 6);
    QApplication::setFont(larger);
    QApplication::processEvents();
    EXPECT_EQ(live->font().pointSizeF(), larger.pointSizeF());
    EXPECT_EQ(plain->font().pointSizeF(), larger.pointSizeF());
    EXPECT_TRUE(live->font().styleStrategy() & QFont::PreferNoShaping);
    QApplication::setFont(before);
}

// Fusion, counting the line-edit panels it draws.
class CCountingStyle : public QProxyStyle {
  public:
    CCountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelLineEdit) {
            ++panels;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    mutable int panels = 0;
};

// The largest difference of one colour channel between two drawings of the same size.
int MaxDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return 256;
    }
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return most;
}

QImage Drawn(QWidget& widget, qreal ratio) {
    QImage image(widget.size() * static_cast<int>(ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(widget.palette().color(QPalette::Window));
    widget.render(&image);
    return image;
}

TEST(LiveTextEdit, PanelDrawnFromAPictureLooksAsTheStyleDrawsIt) {
    CLiveDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_NE(dlg.GetDlgItem(21)->style(), QApplication::style());
    EXPECT_EQ(dlg.GetDlgItem(20)->style(), QApplication::style());

    auto* counting = new CCountingStyle;  // taken by the cache style
    std::unique_ptr<QStyle> cached(MakePanelCacheStyle(counting));
    CCountingStyle direct;
    // In the dark palette the edit draws its outline itself over the style's panel, and the
    // cache style draws it with the panel.
    CEdit edit(false, nullptr);
    edit.setText(QStringLiteral("3.141592653589793"));
    edit.resize(160, 24);
    QPalette dark = edit.palette();
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Window, QColor(50, 50, 50));
    dark.setColor(QPalette::Text, Qt::white);
    const QPalette light = edit.palette();
    QPixmapCache::clear();
    int drawn = 0;
    for (const bool isDark : {false, true}) {
        edit.setPalette(isDark ? dark : light);
        for (const bool readOnly : {false, true}) {
            edit.setReadOnly(readOnly);
            for (const qreal ratio : {1.0, 2.0}) {
                SCOPED_TRACE(testing::Message() << "dark " << isDark << ", read-only " << readOnly
                                                << ", ratio " << ratio);
                edit.setStyle(&direct);
                const QImage expected = Drawn(edit, ratio);
                edit.setStyle(cached.get());
                // The dark outline's antialiased corners are blended over the panel before the
                // window's background instead of after: a rounding apart.
                const int tolerance = isDark ? 1 : 0;
                EXPECT_LE(MaxDifference(Drawn(edit, ratio), expected), tolerance);
                ++drawn;
                EXPECT_EQ(counting->panels, drawn);
                // The second drawing is the picture's.
                EXPECT_LE(MaxDifference(Drawn(edit, ratio), expected), tolerance);
                EXPECT_EQ(counting->panels, drawn);
            }
        }
    }
    // Through a scaling painter the panel is as sharp as the style draws it.
    const auto scaled = [&edit](QStyle* style) {
        edit.setStyle(style);
        QImage image(320, 48, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(2, 2);
        edit.render(&painter);
        painter.end();
        return image;
    };
    EXPECT_EQ(scaled(cached.get()), scaled(&direct));
}

}  // namespace
