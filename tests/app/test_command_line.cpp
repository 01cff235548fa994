#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <ostream>

#include "app/command_line.h"

namespace {

CommandLine Read(const QStringList& options) {
    return ReadCommandLine(QStringList{QStringLiteral("/usr/bin/tavrel")} + options);
}

struct Accepted {
    QStringList options;
};

void PrintTo(const Accepted& c, std::ostream* os) {
    *os << '"' << c.options.join(QLatin1Char(' ')).toStdString() << '"';
}

class AcceptedLine : public ::testing::TestWithParam<Accepted> {};

// Qt's own options, as GNU-style or Qt-style words, are left for the application to take.
TEST_P(AcceptedLine, OpensTheWindowWithoutOutput) {
    const CommandLine line = Read(GetParam().options);
    EXPECT_TRUE(line.run);
    EXPECT_EQ(line.exitStatus, 0);
    EXPECT_EQ(line.out, QString());
    EXPECT_EQ(line.err, QString());
}

INSTANTIATE_TEST_SUITE_P(
    QtOptions, AcceptedLine,
    ::testing::Values(Accepted{{}}, Accepted{{"-platform", "offscreen"}},
                      Accepted{{"--platform", "xcb:nodbusdesktop"}}, Accepted{{"-style", "Fusion"}},
                      Accepted{{"-style=Fusion"}},
                      Accepted{{"--style=Fusion", "-stylesheet=dark.qss"}},
                      Accepted{{"-reverse", "-qwindowgeometry", "620x180+0+0", "-widgetcount"}},
                      Accepted{{"-display", ":1", "-name", "conv", "-nograb"}},
                      Accepted{{"-session", "1234_5678", "-platformtheme", "gtk3"}},
                      Accepted{{"-plugin", "evdevkeyboard", "-plugin", "evdevmouse"}},
                      Accepted{{"--"}}));

struct Refused {
    QStringList options;
    QString error;
};

void PrintTo(const Refused& c, std::ostream* os) {
    *os << '"' << c.options.join(QLatin1Char(' ')).toStdString() << '"';
}

class RefusedLine : public ::testing::TestWithParam<Refused> {};

// A mistake is one line on stderr with a hint at --help, status 2, and no window.
TEST_P(RefusedLine, ExplainsTheMistakeAndEndsWithStatusTwo) {
    const CommandLine line = Read(GetParam().options);
    EXPECT_FALSE(line.run);
    EXPECT_EQ(line.exitStatus, 2);
    EXPECT_EQ(line.out, QString());
    EXPECT_EQ(line.err, QStringLiteral("tavrel: %1\nTry 'tavrel --help' for more information.\n")
                            .arg(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, RefusedLine,
    ::testing::Values(Refused{{"--frobnicate"}, "Unknown option 'frobnicate'."},
                      Refused{{"-x"}, "Unknown option 'x'."},
                      // Single-dash words are whole options, as Qt reads them, not bundled letters.
                      Refused{{"-hv"}, "Unknown option 'hv'."},
                      Refused{{"--help", "--frobnicate"}, "Unknown option 'frobnicate'."},
                      Refused{{"--version", "-q", "-z"}, "Unknown options: q, z."},
                      Refused{{"-platform"}, "Missing value after '-platform'."},
                      Refused{{"--version=2"}, "Unexpected value after '--version'."},
                      Refused{{"-reverse=1"}, "Unexpected value after '-reverse'."},
                      // Qt would leave these in the arguments and ignore them.
                      Refused{{"-platform=offscreen"}, "Unknown option 'platform=offscreen'."},
                      Refused{{"--qwindowtitle=Converter"},
                              "Unknown option 'qwindowtitle=Converter'."},
                      Refused{{"values.txt"}, "Unexpected argument 'values.txt'."},
                      Refused{{"-", "-style", "Fusion"}, "Unexpected argument '-'."},
                      Refused{{"--", "--help"}, "Unexpected argument '--help'."},
                      Refused{{QString::fromUtf8("--gr\xC3\xB6\xC3\x9F"
                                                 "e")},
                              QString::fromUtf8("Unknown option 'gr\xC3\xB6\xC3\x9F"
                                                "e'.")}));

TEST(CommandLineHelp, ListsTheProgramsOptionsAndPointsAtQtsOwn) {
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const CommandLine line = Read({QString::fromLatin1(option)});
        EXPECT_FALSE(line.run);
        EXPECT_EQ(line.exitStatus, 0);
        EXPECT_EQ(line.err, QString());
        EXPECT_TRUE(line.out.startsWith(QStringLiteral("Usage: tavrel [options]\n")))
            << line.out.toStdString();
        for (const char* listed : {"-h, --help", "--help-all", "-v, --version", "-platform"}) {
            EXPECT_TRUE(line.out.contains(QLatin1String(listed))) << listed;
        }
        EXPECT_FALSE(line.out.contains(QLatin1String("--platform <"))) << line.out.toStdString();
        EXPECT_TRUE(line.out.endsWith(QLatin1Char('\n')));
    }
}

TEST(CommandLineHelp, HelpAllListsQtsOptionsWithTheirValues) {
    const CommandLine line = Read({QStringLiteral("--help-all")});
    EXPECT_FALSE(line.run);
    EXPECT_EQ(line.exitStatus, 0);
    EXPECT_EQ(line.err, QString());
    EXPECT_TRUE(line.out.startsWith(QStringLiteral("Usage: tavrel [options]\n")));
    for (const char* listed : {"--version", "--platform <platformName[:options]>",
                               "--style <style>", "--reverse", "--display <hostname:screen>"}) {
        EXPECT_TRUE(line.out.contains(QLatin1String(listed))) << listed;
    }
}

TEST(CommandLineVersion, NamesProgramVersionAndLicence) {
    for (const char* option : {"--version", "-v"}) {
        SCOPED_TRACE(option);
        const CommandLine line = Read({QString::fromLatin1(option)});
        EXPECT_FALSE(line.run);
        EXPECT_EQ(line.exitStatus, 0);
        EXPECT_EQ(line.err, QString());
        EXPECT_EQ(line.out, QStringLiteral("tavrel 1.0.1.1\nCopyright 2026 The Tavrel developers\n"
                                           "Free software under the MIT licence.\n"));
    }
}

TEST(CommandLineArguments, KeepsEveryArgumentAsText) {
    const char* const argv[] = {"tavrel", "-style", "",
                                "gr\xC3\xB6\xC3\x9F"
                                "e"};
    EXPECT_EQ(ArgumentsOf(4, argv),
              (QStringList{QStringLiteral("tavrel"), QStringLiteral("-style"), QString(),
                           QString::fromUtf8("gr\xC3\xB6\xC3\x9F"
                                             "e")}));
}

}  // namespace
