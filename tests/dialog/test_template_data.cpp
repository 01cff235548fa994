#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "res/templates.h"
#include "support/dialog_fixture.h"

namespace {

constexpr unsigned kNumeric = kTabStop | kCenter | kAutoHScroll;
constexpr unsigned kHex = kNumeric | kUppercase;
constexpr unsigned kChars = kTabStop | kRight;
constexpr unsigned kLabel = 0;
constexpr unsigned kGroupLabel = kGroup;

// One control as the main window is laid out, in template order.
struct ExpectedItem {
    CtlKind kind;
    int id;
    const char* text;  // nullptr: no text, or the maker's choice
    int x, y, cx, cy;
    unsigned style;  // exact for edits, lists, arrows and buttons; the group bit for labels
};

const ExpectedItem kLayout[56] = {
    {CtlKind::Label, -1, "&Dec 64 Bit", 4, 7, 32, 8, kLabel},
    {CtlKind::DropList, 1014, nullptr, 84, 4, 48, 44, kTabStop},
    {CtlKind::Edit, 1013, nullptr, 132, 4, 12, 12, kNumeric},
    {CtlKind::Edit, 1012, nullptr, 144, 4, 28, 12, kNumeric},
    {CtlKind::Edit, 1010, nullptr, 172, 4, 28, 12, kNumeric},
    {CtlKind::Edit, 1000, nullptr, 200, 4, 28, 12, kNumeric},
    {CtlKind::UpDown, 1020, nullptr, 229, 4, 8, 12, kArrowKeys},
    {CtlKind::Label, -1, "&Bin 64...1", 4, 23, 28, 8, kLabel},
    {CtlKind::Edit, 1009, nullptr, 36, 20, 40, 12, kNumeric},
    {CtlKind::Edit, 1008, nullptr, 76, 20, 40, 12, kNumeric},
    {CtlKind::Edit, 1007, nullptr, 116, 20, 40, 12, kNumeric},
    {CtlKind::Edit, 1006, nullptr, 156, 20, 40, 12, kNumeric},
    {CtlKind::Edit, 1002, nullptr, 196, 20, 40, 12, kNumeric},
    {CtlKind::Edit, 1005, nullptr, 236, 20, 40, 12, kNumeric},
    {CtlKind::Edit, 1004, nullptr, 276, 20, 40, 12, kNumeric},
    {CtlKind::Edit, 1003, nullptr, 316, 20, 40, 12, kNumeric},
    {CtlKind::Label, -1, "&Oct 64 Bit", 4, 38, 32, 8, kLabel},
    {CtlKind::Edit, 1017, nullptr, 36, 36, 40, 12, kNumeric},
    {CtlKind::Edit, 1016, nullptr, 76, 36, 40, 12, kNumeric},
    {CtlKind::Edit, 1015, nullptr, 116, 36, 40, 12, kNumeric},
    {CtlKind::Label, -1, "O&ct Bytes", 160, 38, 32, 8, kLabel},
    {CtlKind::Edit, 1035, nullptr, 196, 36, 20, 12, kNumeric},
    {CtlKind::Edit, 1034, nullptr, 216, 36, 20, 12, kNumeric},
    {CtlKind::Edit, 1033, nullptr, 236, 36, 20, 12, kNumeric},
    {CtlKind::Edit, 1032, nullptr, 256, 36, 20, 12, kNumeric},
    {CtlKind::Edit, 1031, nullptr, 276, 36, 20, 12, kNumeric},
    {CtlKind::Edit, 1030, nullptr, 296, 36, 20, 12, kNumeric},
    {CtlKind::Edit, 1029, nullptr, 316, 36, 20, 12, kNumeric},
    {CtlKind::Edit, 1023, nullptr, 336, 36, 20, 12, kNumeric},
    {CtlKind::Label, -1, "&Hex 64 Bit", 4, 55, 32, 8, kLabel},
    {CtlKind::Edit, 1011, nullptr, 36, 52, 40, 12, kHex},
    {CtlKind::Edit, 1001, nullptr, 76, 52, 40, 12, kHex},
    {CtlKind::Label, -1, "&ASCII", 4, 70, 18, 8, kGroupLabel},
    {CtlKind::Edit, 1019, nullptr, 52, 68, 52, 12, kChars},
    {CtlKind::Label, -1, "(O&EM)", 108, 70, 20, 8, kGroupLabel},
    {CtlKind::Edit, 1021, nullptr, 132, 68, 52, 12, kChars},
    {CtlKind::PushButton, 1018, "?", 384, 4, 12, 12, kTabStop},
    {CtlKind::NoticeLabel, -1, nullptr, 244, 6, 140, 10, kGroupLabel},
    {CtlKind::Label, -1, "(ANSI)", 24, 70, 21, 8, kGroupLabel},
    {CtlKind::PushButton, 1022, "<<", 372, 20, 12, 12, kTabStop},
    {CtlKind::PushButton, 1036, ">>", 384, 20, 12, 12, kTabStop},
    {CtlKind::PushButton, 1037, ">>", 384, 36, 12, 12, kTabStop},
    {CtlKind::PushButton, 1038, "<<", 372, 36, 12, 12, kTabStop},
    {CtlKind::FillLabel, -1, "0", 396, 20, 12, 12, kGroupLabel},
    {CtlKind::FillLabel, -1, "1", 396, 36, 12, 12, kGroupLabel},
    {CtlKind::FillLabel, -1, "0", 360, 20, 12, 12, kGroupLabel},
    {CtlKind::FillLabel, -1, "1", 360, 36, 12, 12, kGroupLabel},
    {CtlKind::PushButton, 1024, "RO&R", 384, 52, 24, 12, kTabStop},
    {CtlKind::PushButton, 1039, "RO&L", 360, 52, 24, 12, kTabStop},
    {CtlKind::Label, -1, "Byte 0:", 188, 70, 21, 8, kGroupLabel},
    {CtlKind::Label, 1025, "Static", 212, 70, 108, 8, kGroupLabel},
    {CtlKind::Edit, 1026, nullptr, 52, 84, 52, 12, kChars},
    {CtlKind::Label, -1, "EBCDIC", 16, 86, 26, 8, kGroupLabel},
    {CtlKind::Label, -1, "Byte 0:", 188, 86, 21, 8, kGroupLabel},
    {CtlKind::Label, 1027, "Static", 212, 86, 108, 8, kGroupLabel},
    {CtlKind::DropList, 1028, nullptr, 36, 4, 48, 60, kTabStop},
};

const std::vector<int> kTabOrder = {1014, 1013, 1012, 1010, 1000, 1009, 1008, 1007, 1006, 1002,
                                    1005, 1004, 1003, 1017, 1016, 1015, 1035, 1034, 1033, 1032,
                                    1031, 1030, 1029, 1023, 1011, 1001, 1019, 1021, 1018, 1022,
                                    1036, 1037, 1038, 1024, 1039, 1026, 1028};

bool IsLabel(CtlKind kind) {
    return kind == CtlKind::Label || kind == CtlKind::FillLabel || kind == CtlKind::NoticeLabel;
}

bool Overlap(const DlgItemTemplate& a, const DlgItemTemplate& b) {
    return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}

TEST(ConverterTemplate, FrameAndControlsAreLaidOutAsDrawn) {
    const DlgTemplate& t = ConverterTemplate();
    EXPECT_EQ(t.id, 102);
    EXPECT_STREQ(t.caption, "Tavrel");
    EXPECT_EQ(t.cx, 414);
    EXPECT_EQ(t.cy, 101);
    EXPECT_TRUE(t.style & kMinimizeBox);
    EXPECT_FALSE(t.style & kCentered) << "the window opens in the top-left corner";
    ASSERT_EQ(t.items.size(), 56u);
    for (std::size_t order = 0; order < t.items.size(); ++order) {
        const DlgItemTemplate& item = t.items[order];
        const ExpectedItem& want = kLayout[order];
        SCOPED_TRACE(testing::Message() << "order " << order << " id " << want.id);
        EXPECT_EQ(item.kind, want.kind);
        EXPECT_EQ(item.id, want.id);
        if (want.text != nullptr) {
            EXPECT_STREQ(item.text, want.text);
        }
        EXPECT_EQ(item.x, want.x);
        EXPECT_EQ(item.y, want.y);
        EXPECT_EQ(item.cx, want.cx);
        EXPECT_EQ(item.cy, want.cy);
        if (IsLabel(want.kind)) {
            EXPECT_EQ(item.style & kGroup, want.style & kGroup);
            EXPECT_FALSE(item.style & kTabStop);
        } else {
            EXPECT_EQ(item.style, want.style);
        }
    }
}

TEST(ConverterTemplate, IdsAreUniqueAndCoverEveryControlNumber) {
    std::multiset<int> ids;
    for (const DlgItemTemplate& item : ConverterTemplate().items) {
        if (item.id != -1) {
            ids.insert(item.id);
        }
    }
    for (int id : ids) {
        EXPECT_EQ(ids.count(id), 1u) << id;
    }
    std::multiset<int> all;
    for (int id = 1000; id <= 1039; ++id) {
        all.insert(id);
    }
    EXPECT_EQ(ids, all);
}

TEST(ConverterTemplate, EveryControlLiesInsideTheDialog) {
    const DlgTemplate& t = ConverterTemplate();
    for (const DlgItemTemplate& item : t.items) {
        SCOPED_TRACE(testing::Message() << item.id << " at " << item.x << "," << item.y);
        EXPECT_GE(item.x, 0);
        EXPECT_GE(item.y, 0);
        EXPECT_GT(item.cx, 0);
        EXPECT_GT(item.cy, 0);
        EXPECT_LE(item.x + item.cx, t.cx);
        EXPECT_LE(item.y + item.cy, t.cy);
    }
}

TEST(ConverterTemplate, NoTwoControlsOverlap) {
    // A drop-down list's height includes its list, which opens over the rows below.
    const auto items = ConverterTemplate().items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            if (items[i].kind == CtlKind::DropList || items[j].kind == CtlKind::DropList) {
                continue;
            }
            EXPECT_FALSE(Overlap(items[i], items[j])) << "orders " << i << " and " << j << " (ids "
                                                      << items[i].id << ", " << items[j].id << ")";
        }
    }
}

TEST(ConverterTemplate, EditsOfAGroupTouchWithoutAGap) {
    const std::vector<std::vector<int>> rows = {
        {1013, 1012, 1010, 1000},
        {1009, 1008, 1007, 1006, 1002, 1005, 1004, 1003},
        {1017, 1016, 1015},
        {1035, 1034, 1033, 1032, 1031, 1030, 1029, 1023},
        {1011, 1001},
    };
    auto find = [](int id) {
        const auto items = ConverterTemplate().items;
        return *std::find_if(items.begin(), items.end(),
                             [id](const DlgItemTemplate& item) { return item.id == id; });
    };
    for (const std::vector<int>& row : rows) {
        for (std::size_t i = 1; i < row.size(); ++i) {
            const DlgItemTemplate left = find(row[i - 1]);
            const DlgItemTemplate right = find(row[i]);
            EXPECT_EQ(left.x + left.cx, right.x) << row[i - 1] << " and " << row[i];
            EXPECT_EQ(left.y, right.y);
        }
    }
}

TEST(ConverterTemplate, TabStopsInTemplateOrderAreTheKeyboardOrder) {
    std::vector<int> stops;
    for (const DlgItemTemplate& item : ConverterTemplate().items) {
        if (item.style & kTabStop) {
            stops.push_back(item.id);
        }
    }
    EXPECT_EQ(stops, kTabOrder);
}

TEST(ConverterTemplate, ListItemsInTheOrderTheyAreAdded) {
    const std::pair<int, std::string_view> expected[] = {
        {1014, "unsigned"}, {1014, "+"},      {1014, "-"},        {1028, "Binary"},
        {1028, "ASCII"},    {1028, "EBCDIC"}, {1028, "  Comp-3"},
    };
    const auto init = ConverterTemplate().init;
    ASSERT_EQ(init.size(), std::size(expected));
    for (std::size_t i = 0; i < init.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(init[i].id, expected[i].first);
        EXPECT_EQ(std::string_view(init[i].text), expected[i].second);
    }
}

TEST(AboutTemplate, SevenControlsWithOkTheOnlyTabStop) {
    const DlgTemplate& t = AboutTemplate();
    EXPECT_EQ(t.id, 100);
    EXPECT_STREQ(t.caption,
                 "Info \xFC"
                 "ber Tavrel");
    EXPECT_EQ(t.cx, 217);
    EXPECT_EQ(t.cy, 75);
    EXPECT_TRUE(t.style & kCentered);
    EXPECT_FALSE(t.style & kMinimizeBox);
    ASSERT_EQ(t.items.size(), 7u);
    const CtlKind kinds[7] = {CtlKind::Icon,          CtlKind::Label,       CtlKind::NoticeLabel,
                              CtlKind::DefPushButton, CtlKind::NoticeLabel, CtlKind::NoticeLabel,
                              CtlKind::NoticeLabel};
    int tabStops = 0;
    for (std::size_t i = 0; i < t.items.size(); ++i) {
        const DlgItemTemplate& item = t.items[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(item.kind, kinds[i]);
        EXPECT_LE(item.x + item.cx, t.cx);
        EXPECT_LE(item.y + item.cy, t.cy);
        tabStops += (item.style & kTabStop) ? 1 : 0;
    }
    EXPECT_EQ(tabStops, 1);
    EXPECT_STREQ(t.items[1].text, "Tavrel, Version 1.01");
    EXPECT_TRUE(t.items[1].style & kNoPrefix);
    EXPECT_EQ(t.items[3].id, IDOK);
    EXPECT_STREQ(t.items[3].text, "OK");
    EXPECT_TRUE(t.items[3].style & kTabStop);
    EXPECT_EQ(t.items[3].x, 178);
    EXPECT_EQ(t.items[3].y, 7);
    EXPECT_EQ(t.items[3].cx, 32);
    EXPECT_EQ(t.items[3].cy, 14);
}

// The built window.
using BuiltTemplateTest = DialogTest;

TEST_F(BuiltTemplateTest, EveryControlTheEventTableNamesExists) {
    const std::vector<int> ids = {
        1003, 1004, 1005, 1002, 1006, 1007, 1008, 1009,  // binary
        1015, 1016, 1017,                                // octal
        1023, 1030, 1029, 1031, 1032, 1033, 1034, 1035,  // octal bytes
        1000, 1010, 1012, 1013, 1014, 1028,              // decimal
        1001, 1011, 1019, 1021, 1026,                    // hex, character views
        1018, 1020, 1036, 1022, 1038, 1037, 1039, 1024,  // buttons, arrows
    };
    for (int id : ids) {
        EXPECT_NE(dlg->GetDlgItem(id), nullptr) << id;
        if (QWidget* control = dlg->GetDlgItem(id)) {
            EXPECT_EQ(control->objectName(), QString::number(id));
        }
    }
    EXPECT_EQ(dlg->GetDlgItem(-1), nullptr);
}

TEST_F(BuiltTemplateTest, EditsHaveTheirLengthLimits) {
    const std::pair<int, int> limits[] = {
        {1003, 8}, {1004, 8}, {1005, 8}, {1002, 8}, {1000, 6}, {1001, 8}, {1010, 6},
        {1011, 8}, {1006, 8}, {1007, 8}, {1008, 8}, {1009, 8}, {1012, 6}, {1013, 2},
        {1015, 8}, {1016, 8}, {1017, 6}, {1019, 8}, {1021, 8}, {1023, 3}, {1029, 3},
        {1030, 3}, {1031, 3}, {1032, 3}, {1033, 3}, {1034, 3}, {1035, 3}, {1026, 8},
    };
    int edits = 0;
    for (int id = 1000; id <= 1039; ++id) {
        edits += Edit(id) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(edits, static_cast<int>(std::size(limits)));
    for (auto [id, limit] : limits) {
        SCOPED_TRACE(id);
        ASSERT_NE(Edit(id), nullptr);
        EXPECT_EQ(Edit(id)->maxLength(), limit);
    }
}

TEST_F(BuiltTemplateTest, ListsHoldTheirItemsExactly) {
    const std::pair<int, QStringList> lists[] = {
        {IDC_SIGN, {"unsigned", "+", "-"}},
        {IDC_DECMODE, {"Binary", "ASCII", "EBCDIC", "  Comp-3"}},
    };
    for (const auto& [id, items] : lists) {
        SCOPED_TRACE(id);
        QStringList shown;
        for (int i = 0; i < Combo(id)->count(); ++i) {
            shown << Combo(id)->itemText(i);
        }
        EXPECT_EQ(shown, items);
        EXPECT_EQ(Combo(id)->currentIndex(), 0);
        EXPECT_FALSE(Combo(id)->isEditable());
    }
}

TEST_F(BuiltTemplateTest, ControlsAreBuiltAsTheirKind) {
    for (const ExpectedItem& want : kLayout) {
        if (want.id == -1) {
            continue;
        }
        SCOPED_TRACE(want.id);
        QWidget* control = Control(want.id);
        ASSERT_NE(control, nullptr);
        switch (want.kind) {
            case CtlKind::Edit:
                EXPECT_NE(qobject_cast<CEdit*>(control), nullptr);
                break;
            case CtlKind::DropList:
                EXPECT_NE(qobject_cast<QComboBox*>(control), nullptr);
                break;
            case CtlKind::Label:
                EXPECT_NE(qobject_cast<QLabel*>(control), nullptr);
                break;
            case CtlKind::PushButton:
                ASSERT_NE(qobject_cast<QPushButton*>(control), nullptr);
                EXPECT_EQ(qobject_cast<QPushButton*>(control)->text(), want.text);
                break;
            default:
                EXPECT_EQ(want.kind, CtlKind::UpDown);
                EXPECT_EQ(control->focusPolicy(), Qt::NoFocus);
                break;
        }
    }
}

}  // namespace
