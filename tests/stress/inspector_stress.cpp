// Random use of the inspector beside the real dialog: opened and closed, typed into, its byte
// order, scale and page changed, the main window typed into meanwhile. After every event the
// open inspector's rows must be what convert/ reads from the main window's value, a row refused
// just now aside. Usage: tavrel_inspector_stress --seed N --events M
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "convert/byte_readings.h"
#include "dialog/converter_dlg.h"
#include "dialog/inspector_dlg.h"
#include "dialog/inspector_rows.h"
#include "platform/controls.h"
#include "res/resource.h"

using namespace tavrel::convert;
using namespace tavrel::platform;
using namespace tavrel::res;
using namespace tavrel::dialog;

namespace {

using Rng = std::mt19937_64;

int Pick(Rng& rng, int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
}

// What a user types into a row: numbers of every kind, edge texts and junk.
const char* const kTyped[] = {
    "0",
    "-0",
    "1",
    "-1",
    "127",
    "128",
    "-129",
    "255",
    "65535",
    "65536",
    "4294967295",
    "-2147483648",
    "1e39",
    "-1e-50",
    "3.14159",
    "6.1e-5",
    "65504",
    "65520",
    "infinity",
    "-inf",
    "NaN",
    "NaN (signalling, payload 0x1)",
    "1234567890123456",
    "-12.5",
    "99999999",
    "abc",
    "",
    " 7 ",
    "1.5e+300",
    "0x10",

    "--1",
};

// A window that never gets the focus is counted: the keys of the next event would go astray.
int g_unfocused = 0;

void WaitForFocus(QWidget* window) {
    window->activateWindow();
    if (!QTest::qWaitFor(
            [window] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 1000)) {
        std::printf("%s did not get the focus\n", window->windowTitle().toStdString().c_str());
        ++g_unfocused;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    std::uint64_t seed = 1;
    int events = 500;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seed") == 0) {
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (std::strcmp(argv[i], "--events") == 0) {
            events = std::atoi(argv[i + 1]);
        }
    }
    Rng rng(seed);
    CConverterDlg dlg;
    dlg.Create();
    WaitForFocus(dlg.Window());
    int failed = 0;
    int checks = 0;
    for (int event = 0; event < events && failed < 10; ++event) {
        CInspectorDlg* inspector = dlg.Inspector();
        const bool open = inspector != nullptr && inspector->IsWindowVisible();
        std::string what;
        switch (Pick(rng, open ? 7 : 3)) {
            case 0: {  // Ctrl+I in the window that has the focus
                QWidget* window = open && Pick(rng, 2) ? inspector->Window() : dlg.Window();
                WaitForFocus(window);
                QTest::keyClick(
                    QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window,
                    Qt::Key_I, Qt::ControlModifier);
                what = "Ctrl+I";
                break;
            }
            case 1: {  // hex digits typed into the main window
                WaitForFocus(dlg.Window());
                auto* edit =
                    qobject_cast<CEdit*>(dlg.GetDlgItem(Pick(rng, 2) ? IDC_HEX0 : IDC_HEX1));
                edit->setFocus(Qt::TabFocusReason);
                QString digits;
                for (int i = 0, n = 1 + Pick(rng, 8); i < n; ++i) {
                    digits += QLatin1Char("0123456789ABCDEF"[Pick(rng, 16)]);
                }
                QTest::keyClicks(edit, digits);
                what = "hex " + digits.toStdString();
                break;
            }
            case 2: {  // a bit button
                WaitForFocus(dlg.Window());
                QTest::mouseClick(dlg.GetDlgItem(Pick(rng, 2) ? IDC_ROTATE_LEFT : IDC_SHIFT_RIGHT1),
                                  Qt::LeftButton);
                what = "bit button";
                break;
            }
            case 3:
            case 4: {  // a value typed into a row, confirmed by Enter or Tab
                WaitForFocus(inspector->Window());
                const int row = Pick(rng, static_cast<int>(kByteReadingCount));
                auto* edit = qobject_cast<CEdit*>(inspector->GetDlgItem(InspectorRowId(row)));
                edit->setFocus(Qt::TabFocusReason);
                edit->selectAll();
                const char* typed = kTyped[Pick(rng, static_cast<int>(std::size(kTyped)))];
                QTest::keyClicks(edit, QString::fromUtf8(typed));
                QTest::keyClick(edit, Pick(rng, 2) ? Qt::Key_Return : Qt::Key_Tab);
                what = "row " + std::to_string(row) + " '" + typed + "'";
                break;
            }
            case 5: {  // a list: byte order, scale or page
                WaitForFocus(inspector->Window());
                const int ids[] = {IDC_INSP_ORDER, IDC_INSP_SCALE, IDC_INSP_PAGE};
                auto* list = qobject_cast<QComboBox*>(inspector->GetDlgItem(ids[Pick(rng, 3)]));
                list->setFocus(Qt::TabFocusReason);
                QTest::keyClick(list, Pick(rng, 2) ? Qt::Key_Down : Qt::Key_Up);
                what = "list " + list->objectName().toStdString();
                break;
            }
            default:  // Escape in the inspector
                WaitForFocus(inspector->Window());
                QTest::keyClick(inspector->Window(), Qt::Key_Escape);
                what = "Escape";
                break;
        }
        inspector = dlg.Inspector();
        if (inspector == nullptr || !inspector->IsWindowVisible()) {
            continue;
        }
        const std::uint64_t value = dlg.CurrentValue();
        const ReadingChoices choices = inspector->Choices();
        ++checks;
        if (inspector->Value() != value) {
            std::printf("event %d (%s): the inspector holds %016llX, the window %016llX\n", event,
                        what.c_str(), static_cast<unsigned long long>(inspector->Value()),
                        static_cast<unsigned long long>(value));
            ++failed;
            continue;
        }
        for (const InspectorRow& row : InspectorRows()) {
            const auto* edit = qobject_cast<CEdit*>(inspector->GetDlgItem(row.editId));
            const QString why = inspector->GetDlgItem(row.whyId)->property("text").toString();
            // A refused value stays in its row, its reason beside it, until the next value or
            // choice; every other row shows the reading.
            const bool refused = !why.isEmpty();
            const std::string reading = ReadBytesAs(row.reading, value, choices);
            if (!refused && edit->text().toStdString() != reading) {
                std::printf("event %d (%s): row %d shows '%s', convert reads '%s'\n", event,
                            what.c_str(), static_cast<int>(row.reading),
                            edit->text().toStdString().c_str(), reading.c_str());
                ++failed;
            }
        }
    }
    std::printf("inspector stress, seed %llu: %d events, %d checks after them\n",
                static_cast<unsigned long long>(seed), events, checks);
    failed += g_unfocused;
    std::printf("%d passed, %d failed\n", checks - failed, failed);
    return failed == 0 ? 0 : 1;
}
