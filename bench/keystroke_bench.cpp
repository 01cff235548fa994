// Time of one user action on the real converter dialog, offscreen: a typed character in
// each field group (and in each decimal mode), a click on a rotate button, a spin step.
// Each action's time covers its whole handling (read, filter, shows, writes); the repaint
// it causes runs after the clock stops, so every action starts from a painted window.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog/converter_dlg.h"
#include "platform/controls.h"
#include "res/resource.h"

using namespace tavrel::convert;
using namespace tavrel::platform;
using namespace tavrel::res;
using namespace tavrel::dialog;

namespace {

using Clock = std::chrono::steady_clock;

// A value whose bytes all differ, so that every group shows something other than zeros.
constexpr const char* kHighHex = "01234567";
constexpr const char* kLowHex = "89ABCDEF";

// The dialog as a user would find it: shown, active, holding kHighHex:kLowHex.
// With the inspector open beside it, every keystroke updates both windows.
std::unique_ptr<CConverterDlg> MakeDialog(int decMode, bool inspector) {
    auto dlg = std::make_unique<CConverterDlg>();
    dlg->Create();
    if (inspector) {
        dlg->SysCommand(IDM_INSPECTOR);
    }
    dlg->Window()->activateWindow();
    if (!QTest::qWaitFor(
            [&dlg] { return QGuiApplication::focusWindow() == dlg->Window()->windowHandle(); })) {
        qWarning("The dialog did not become active; key events go to an inactive window.");
    }
    if (decMode != 0) {
        qobject_cast<QComboBox*>(dlg->GetDlgItem(IDC_DECMODE))->setCurrentIndex(decMode);
    }
    auto* hex1 = qobject_cast<CEdit*>(dlg->GetDlgItem(IDC_HEX1));
    hex1->setFocus(Qt::TabFocusReason);
    hex1->setText(QString::fromLatin1(kHighHex));
    qobject_cast<CEdit*>(dlg->GetDlgItem(IDC_HEX0))->setText(QString::fromLatin1(kLowHex));
    QApplication::processEvents();
    return dlg;
}

// Overtypes the last character of the field, alternating two characters so that every
// keystroke changes the field's text and the value, and the state repeats after two.
class TypeAction {
  public:
    TypeAction(CConverterDlg& dlg, int id, char first, char second)
        : m_edit(qobject_cast<CEdit*>(dlg.GetDlgItem(id))), m_first(first), m_second(second) {
        m_edit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    void operator()() {
        const qsizetype length = m_edit->text().size();
        const char c = m_edit->text().endsWith(QLatin1Char(m_first)) ? m_second : m_first;
        m_edit->setSelection(length - 1, 1);
        QTest::keyClick(m_edit, c);
    }

  private:
    CEdit* m_edit;
    char m_first;
    char m_second;
};

struct Case {
    std::string name;
    int decMode;
    // Makes the action on a freshly set-up dialog.
    std::function<std::function<void()>(CConverterDlg&)> make;
    bool inspector = false;  // the inspector open beside the dialog
};

std::function<void()> Typing(CConverterDlg& dlg, int id, char first, char second) {
    return TypeAction(dlg, id, first, second);
}

std::vector<Case> Cases() {
    std::vector<Case> cases = {
        {"type/binary", 0, [](CConverterDlg& d) { return Typing(d, IDC_BIN0, '0', '1'); }},
        {"type/octal", 0, [](CConverterDlg& d) { return Typing(d, IDC_OCT0, '6', '7'); }},
        {"type/octal_bytes", 0, [](CConverterDlg& d) { return Typing(d, IDC_OCTBYTE0, '6', '7'); }},
        {"type/hex", 0, [](CConverterDlg& d) { return Typing(d, IDC_HEX0, 'F', '0'); }},
        {"type/ansi", 0, [](CConverterDlg& d) { return Typing(d, IDC_ANSI, 'A', 'B'); }},
        {"type/oem", 0, [](CConverterDlg& d) { return Typing(d, IDC_OEM, 'A', 'B'); }},
        {"type/ebcdic", 0, [](CConverterDlg& d) { return Typing(d, IDC_EBCDIC, 'A', 'B'); }},
        {"click/rotate", 0,
         [](CConverterDlg& d) -> std::function<void()> {
             // Left, then right: the value comes back after two clicks.
             QWidget* left = d.GetDlgItem(IDC_ROTATE_LEFT);
             QWidget* right = d.GetDlgItem(IDC_ROTATE_RIGHT);
             return [left, right, toLeft = true]() mutable {
                 QTest::mouseClick(toLeft ? left : right, Qt::LeftButton);
                 toLeft = !toLeft;
             };
         }},
        {"spin/step", 0,
         [](CConverterDlg& d) -> std::function<void()> {
             // Up, then down: the number comes back after two steps.
             QWidget* spin = d.GetDlgItem(IDC_SPIN);
             return [spin, up = true]() mutable {
                 const int y = up ? spin->height() / 4 : spin->height() * 3 / 4;
                 QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, y));
                 up = !up;
             };
         }},
    };
    const char* const modes[] = {"binary", "ascii", "ebcdic", "comp3"};
    for (int mode = 0; mode < 4; ++mode) {
        cases.push_back({std::string("type/decimal/") + modes[mode], mode,
                         [](CConverterDlg& d) { return Typing(d, IDC_DEC0, '1', '2'); }});
    }
    // The same keystrokes with the inspector open, to set beside the ones above.
    const std::size_t closed = cases.size();
    for (std::size_t i = 0; i < closed; ++i) {
        Case open = cases[i];
        open.name += "/inspector_open";
        open.inspector = true;
        cases.push_back(open);
    }
    return cases;
}

void Run(benchmark::State& state, const Case& c) {
    const auto dlg = MakeDialog(c.decMode, c.inspector);
    std::function<void()> action = c.make(*dlg);
    // One untimed action, so that the first timed one starts from the repeating state.
    action();
    QApplication::processEvents();

    const CDialogStats before = dlg->Stats();
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = Clock::now();
        action();
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        QApplication::processEvents();
    }
    const CDialogStats& after = dlg->Stats();
    using benchmark::Counter;
    state.counters["exchanges"] =
        Counter(static_cast<double>(after.exchanges - before.exchanges), Counter::kAvgIterations);
    state.counters["texts_set"] =
        Counter(static_cast<double>(after.textsSet - before.textsSet), Counter::kAvgIterations);
    state.counters["handlers"] =
        Counter(static_cast<double>(after.dispatched - before.dispatched), Counter::kAvgIterations);
    if (!micros.empty()) {
        auto middle = micros.begin() + static_cast<std::ptrdiff_t>(micros.size() / 2);
        std::nth_element(micros.begin(), middle, micros.end());
        state.counters["median_us"] = *middle;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // A fixed count of actions, for counting instructions under callgrind: two counts give the
    // cost of one action without the one-time costs (bench/keystroke_instructions.sh).
    const int iterations = qEnvironmentVariableIntValue("TAVREL_BENCH_ITERATIONS");
    static const std::vector<Case> cases = Cases();
    for (const Case& c : cases) {
        auto* bench = benchmark::RegisterBenchmark(c.name.c_str(), Run, c)
                          ->UseManualTime()
                          ->Unit(benchmark::kMicrosecond);
        if (iterations > 0) {
            bench->Iterations(iterations);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
