/*
 * Checks the command line's name tables. Each name must be non-empty and unique, and its lookup
 * must return the entry at its own position. Changed case and a trailing space find nothing. Each
 * code page family lists the dialog name first, which maps to no page, and every other name maps
 * to a page of that name. Notations with a decimal field must share their name and field with a
 * key.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "cli/names.h"
#include "convert/decimal.h"
#include "convert/named_pages.h"

using namespace tavrel::convert;
using namespace tavrel::cli;

namespace {

// Every name of a table is told apart from the others and leads back to its own entry; a
// spelling that differs in case or form leads nowhere.
template <typename T, typename Lookup>
void ExpectEveryNameRoundTrips(std::span<const std::string_view> names, Lookup named,
                               const char* table) {
    // Catches a name given twice in one table.
    std::set<std::string_view> seen;
    for (std::size_t index = 0; index < names.size(); ++index) {
        SCOPED_TRACE(std::string(table) + " " + std::string(names[index]));
        EXPECT_FALSE(names[index].empty());
        EXPECT_TRUE(seen.insert(names[index]).second) << "given twice";
        // The position is the enum value: the name at index 2 must look up to the entry whose
        // value is 2.
        EXPECT_EQ(named(names[index]), std::optional<T>(static_cast<T>(index)));
        std::string upper(names[index]);
        for (char& c : upper) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        // Only names that uppercasing changes are tried; a name of digits or capitals would look
        // up to itself.
        if (upper != names[index]) {
            EXPECT_EQ(named(upper), std::nullopt);
        }
        // Lookups do no trimming, so a trailing space leads nowhere.
        EXPECT_EQ(named(std::string(names[index]) + " "), std::nullopt);
    }
    EXPECT_EQ(named(""), std::nullopt);
}

TEST(Names, EveryNameOfEveryTableRoundTrips) {
    ExpectEveryNameRoundTrips<Notation>(kNotationNames, NotationNamed, "notation");
    ExpectEveryNameRoundTrips<DecSign>(kSignNames, SignNamed, "sign");
    ExpectEveryNameRoundTrips<DecMode>(kModeNames, ModeNamed, "mode");
    ExpectEveryNameRoundTrips<Key>(kKeyNames, KeyNamed, "key");
    ExpectEveryNameRoundTrips<Endian>(kEndianNames, EndianNamed, "byte order");
    ExpectEveryNameRoundTrips<Invalid>(kInvalidNames, InvalidNamed, "invalid");
    // The sign names end at kMinus and the mode names at kComp3, so each table is exactly one
    // longer than that entry's index.
    EXPECT_EQ(std::size(kSignNames), static_cast<std::size_t>(SignIndex(DecSign::kMinus)) + 1);
    EXPECT_EQ(std::size(kModeNames), static_cast<std::size_t>(ModeIndex(DecMode::kComp3)) + 1);
}

TEST(Names, EveryPageNameRoundTrips) {
    for (const PageFamily family : {PageFamily::ebcdic, PageFamily::oem}) {
        const std::span<const std::string_view> names = PageNames(family);
        ASSERT_FALSE(names.empty());
        // The dialog name heads each family and is known but has no page behind it.
        EXPECT_EQ(names.front(), kDialogPageName);
        std::set<std::string_view> seen;
        for (const std::string_view name : names) {
            SCOPED_TRACE(std::string(name));
            EXPECT_TRUE(seen.insert(name).second) << "given twice";
            const PageChoice choice = FindCodePage(family, name);
            EXPECT_TRUE(choice.known);
            if (name == kDialogPageName) {
                EXPECT_EQ(choice.page, nullptr);
            } else {
                ASSERT_NE(choice.page, nullptr);
                EXPECT_EQ(choice.page->name, name);
            }
            // Appending "0" must find nothing, so a name only matches in full and never as a
            // prefix.
            EXPECT_FALSE(FindCodePage(family, std::string(name) + "0").known);
        }
    }
}

// A decimal field's notation and its key carry one name and one field.
TEST(Names, EveryFieldHasItsNotationAndKey) {
    // Counts notations that have a decimal field; there must be exactly five.
    std::size_t fields = 0;
    for (std::size_t n = 0; n < std::size(kNotationNames); ++n) {
        const auto from = static_cast<Notation>(n);
        const std::optional<DecimalField> field = FieldOf(from);
        // FieldOf gives a field exactly when IsNumberField is true for the notation.
        EXPECT_EQ(field.has_value(), IsNumberField(from)) << kNotationNames[n];
        if (!field) {
            continue;
        }
        ++fields;
        // Such a notation's name must also be a key name, and that key must give the same field.
        const std::optional<Key> key = KeyNamed(kNotationNames[n]);
        ASSERT_TRUE(key) << kNotationNames[n];
        EXPECT_EQ(FieldOf(*key), field) << kNotationNames[n];
    }
    EXPECT_EQ(fields, 5U);
    // Checks the reverse direction: every key with a field is also the name of a notation.
    for (std::size_t k = 0; k < std::size(kKeyNames); ++k) {
        if (FieldOf(static_cast<Key>(k))) {
            EXPECT_TRUE(NotationNamed(kKeyNames[k])) << kKeyNames[k];
        }
    }
}

}  // namespace
