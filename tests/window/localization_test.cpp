/*
 * Tests how the launcher picks and uses its string tables. It matches preferred language tags to
 * the available localizations and reads those preferences from the POSIX locale variables. It
 * looks up keys with fallback to English and then to the key itself, finds the built-in tables,
 * parses .strings files and formats placeholders by type and position. It also covers the bridge
 * whose revision rises when the language setting changes. ScopedEnvironment clears the four locale
 * variables for one block and restores them afterwards, so each case sees only the values it sets.
 */
#include "platform/defaults_store.h"
#include "window/localization.h"
#include "window/localization_bridge.h"
#include "window/localization_matching.h"
#include "window/localization_strings_file.h"
#include "window/localization_tables.h"

#include "fixture_tables.h"
#include "support/fifo_trap.h"
#include "support/temp_config_home.h"

#include <gtest/gtest.h>

using namespace orbitdeck;

namespace {

// The eleven localizations the matching cases choose from, as many as the built-in table test
// expects.
const QStringList elevenLocalizations{"de", "en",    "es", "fr",      "it",     "ja",
                                      "ko", "pt-BR", "ru", "zh-Hans", "zh-Hant"};

// Gives "none" when no table serves any preference, so the expectations can compare plain strings.
QString choose(const QStringList& preferences, const QStringList& available = elevenLocalizations) {
    return preferredLocalization(available, preferences).value_or("none");
}

class ScopedEnvironment {
public:
    // Every locale variable is saved and then unset, so one that is not named in values stays
    // unset instead of leaking in from the shell.
    explicit ScopedEnvironment(std::map<const char*, const char*> values) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (const char* old = std::getenv(name))
                saved_[name] = old;
            ::unsetenv(name);
        }
        // Each variable is set with overwrite on. An empty value, as in the last LANGUAGE case, is
        // set as an empty string rather than left unset.
        for (const auto& [name, value] : values)
            ::setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        // Whatever the scope set is removed, and a variable comes back only if it existed at
        // construction.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            ::unsetenv(name);
            if (saved_.contains(name))
                ::setenv(name, saved_[name].c_str(), 1);
        }
    }

private:
    // Holds owned copies, because the pointer getenv returns may no longer be valid once the
    // variable is unset or set again.
    std::map<std::string, std::string> saved_;
};

} // namespace

TEST(Localization, ChoosesTheTableForPreferredLanguages) {
    // Region tags fall back to their language: fr-CA gives fr. Chinese is sorted by script: TW, HK
    // and MO give zh-Hant, while CN, SG and bare zh give zh-Hans. Underscores and any letter case
    // are accepted, as in zh_MO and PT_br.
    EXPECT_EQ(choose({"fr-CA"}), "fr");
    EXPECT_EQ(choose({"zh-TW"}), "zh-Hant");
    EXPECT_EQ(choose({"zh-HK"}), "zh-Hant");
    EXPECT_EQ(choose({"zh_MO"}), "zh-Hant");
    EXPECT_EQ(choose({"zh-CN"}), "zh-Hans");
    EXPECT_EQ(choose({"zh-SG"}), "zh-Hans");
    EXPECT_EQ(choose({"zh"}), "zh-Hans");
    EXPECT_EQ(choose({"zh-Hant-HK"}), "zh-Hant");
    EXPECT_EQ(choose({"pt-PT"}), "pt-BR");
    EXPECT_EQ(choose({"PT_br"}), "pt-BR");
    EXPECT_EQ(choose({"en-GB"}), "en");
    EXPECT_EQ(choose({"xx-YY"}), "none");
    EXPECT_EQ(choose({}), "none");
    // The first preference that any table serves wins, in the user's order.
    EXPECT_EQ(choose({"sv-SE", "de-AT", "fr"}), "de");
    // An exact tag beats an earlier candidate of the same language.
    EXPECT_EQ(choose({"pt-PT"}, {"pt-BR", "pt-PT"}), "pt-PT");
    // Traditional Chinese readers get simplified rather than English when only that exists.
    EXPECT_EQ(choose({"zh-TW"}, {"en", "zh-Hans"}), "zh-Hans");

    // The codeset after the dot and the modifier after @ are dropped, and the underscore becomes a
    // hyphen. C and POSIX locales give an empty tag, meaning no preference.
    EXPECT_EQ(languageTagFromPosixLocale("fr_CA.UTF-8"), "fr-CA");
    EXPECT_EQ(languageTagFromPosixLocale("sr_RS.UTF-8@latin"), "sr-RS");
    EXPECT_EQ(languageTagFromPosixLocale("C.UTF-8"), "");
    EXPECT_EQ(languageTagFromPosixLocale("POSIX"), "");
}

TEST(Localization, ReadsPreferredLanguagesFromTheEnvironment) {
    {
        // Empty entries in the colon list are skipped, so zh_TW:fr::de gives three tags, and LANG
        // adds nothing while LANGUAGE is set.
        ScopedEnvironment env({{"LANGUAGE", "zh_TW:fr::de"}, {"LANG", "en_US.UTF-8"}});
        // LANGUAGE replaces the locale's own language, as in GLib.
        EXPECT_EQ(toQStringList(preferredLanguagesFromEnvironment()),
                  (QStringList{"zh-TW", "fr", "de"}));
    }
    {
        // LC_ALL outranks LC_MESSAGES and LANG, so only pt-PT is listed.
        ScopedEnvironment env(
            {{"LC_ALL", "pt_PT.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ja_JP"}});
        EXPECT_EQ(toQStringList(preferredLanguagesFromEnvironment()), QStringList{"pt-PT"});
    }
    {
        // Without LC_ALL, LC_MESSAGES outranks LANG.
        ScopedEnvironment env({{"LC_MESSAGES", "ko_KR.UTF-8"}, {"LANG", "ja_JP"}});
        EXPECT_EQ(toQStringList(preferredLanguagesFromEnvironment()), QStringList{"ko-KR"});
    }
    {
        // GLib, and so the applications' names, honour LANGUAGE under the C locale too.
        ScopedEnvironment env({{"LANGUAGE", "de"}, {"LANG", "C.UTF-8"}});
        // Uses the shared built-in tables, so this case depends on them containing a de table.
        const Localizer system(StringTables::shared(),
                               toQStringList(preferredLanguagesFromEnvironment()));
        EXPECT_EQ(system.lprojName(LibraryLanguage::system), "de");
    }
    {
        // An empty LANGUAGE counts as unset, and a C locale yields no tag, so the list is empty.
        ScopedEnvironment env({{"LANGUAGE", ""}, {"LANG", "C.UTF-8"}});
        EXPECT_TRUE(preferredLanguagesFromEnvironment().empty());
    }
}

TEST(Localization, LooksUpKeysAndFallsBackToTheKey) {
    // Writes one table per name. Base is not reported as a localization, so only de, en and fr are
    // listed, in sorted order.
    const FixtureTables fixture({
        {"en", R"("Done" = "Done";)"},
        {"fr", "/* Réglages */\n\"Done\" = \"OK\";\n\"Follow macOS\" = \"Suivre le système\";"},
        {"de", R"("Done" = "Fertig";)"},
        {"Base", R"("Done" = "Base";)"},
    });
    const StringTables tables(fixture.path());
    EXPECT_EQ(tables.localizations(), (QStringList{"de", "en", "fr"}));

    // The system entry matches fr-CA to fr, while a named language uses its own table. Japanese
    // has no table, so it falls back to en. A key found nowhere comes back unchanged.
    const Localizer french(tables, {"fr-CA", "de"});
    EXPECT_EQ(french.lprojName(LibraryLanguage::system), "fr");
    EXPECT_EQ(french.lprojName(LibraryLanguage::german), "de");
    EXPECT_EQ(french.lprojName(LibraryLanguage::japanese), "en") << "no ja table: English";
    EXPECT_EQ(french.localized("Done", LibraryLanguage::system), "OK");
    EXPECT_EQ(french.localized("Done", LibraryLanguage::german), "Fertig");
    EXPECT_EQ(french.localized("Done", LibraryLanguage::japanese), "Done");
    EXPECT_EQ(french.localized("Not in any table", LibraryLanguage::german), "Not in any table");

    // The system entry's title follows the system's languages, whatever is chosen.
    EXPECT_EQ(displayName(LibraryLanguage::system, french), "Suivre le système");
    // A language's name is shown in that language, not in the localizer's.
    EXPECT_EQ(displayName(LibraryLanguage::russian, french), "Русский");
    // Only a concrete language maps to a locale identifier; the system entry has none.
    EXPECT_EQ(localeIdentifier(LibraryLanguage::portuguese), "pt-BR");
    EXPECT_EQ(localeIdentifier(LibraryLanguage::system), std::nullopt);

    // With no matching tag, or with only a Base table, lprojName still names en. An empty
    // resources path loads nothing, so lookups return the key.
    const Localizer unknown(tables, {"xx"});
    EXPECT_EQ(unknown.lprojName(LibraryLanguage::system), "en");
    const FixtureTables baseFixture(std::map<QString, QByteArray>{{"Base", ""}});
    const StringTables onlyBase(baseFixture.path());
    EXPECT_EQ(Localizer(onlyBase, {"fr"}).lprojName(LibraryLanguage::french), "en");
    const StringTables none("");
    EXPECT_EQ(Localizer(none, {"fr"}).localized("Done", LibraryLanguage::french), "Done");
}

// The program's own tables come with it, whichever folder it runs from; the environment
// still points it at other tables.
TEST(Localization, FindsTheBuiltInTablesFromAnyFolder) {
    // The override is copied before it is changed and restored at the end, since setenv changes
    // the environment for every later test in the process.
    const char* saved = std::getenv("ORBITDECK_RESOURCES_DIR");
    const std::string restore = saved ? saved : "";
    ::unsetenv("ORBITDECK_RESOURCES_DIR");
    // Without an override, the shipped tables are found. The German lookup checks that a real
    // table was parsed, not just that a folder exists.
    const StringTables builtIn(findResourcesDir());
    EXPECT_TRUE(builtIn.localizations().contains("zh-Hant"));
    EXPECT_EQ(builtIn.localizations().size(), 11);
    EXPECT_EQ(builtIn.lookup("de", "Settings…").value_or("missing"), "Einstellungen …");

    const FixtureTables fixture(std::map<QString, QByteArray>{{"en", R"("Done" = "Done";)"}});
    ::setenv("ORBITDECK_RESOURCES_DIR", fixture.path().toLocal8Bit().constData(), 1);
    // A valid override is returned exactly as given.
    EXPECT_EQ(findResourcesDir(), fixture.path());
    ::setenv("ORBITDECK_RESOURCES_DIR", "/nonexistent/orbitdeck-tables", 1);
    EXPECT_EQ(findResourcesDir(), QString()) << "a wrong override is not silently replaced";
    if (saved)
        ::setenv("ORBITDECK_RESOURCES_DIR", restore.c_str(), 1);
    else
        ::unsetenv("ORBITDECK_RESOURCES_DIR");
}

TEST(Localization, ATableThatIsAFifoReadsAsEmpty) {
    // Puts a named pipe at the fr table's path. Opening a FIFO for reading blocks until a writer
    // appears, so loading must skip it as empty while the en table still loads.
    const FixtureTables fixture(std::map<QString, QByteArray>{{"en", R"("Done" = "Done";)"}});
    const QString fifo = StringTables::tablePath(fixture.path(), "fr");
    FifoTrap trap(fifo.toStdString());
    ASSERT_TRUE(trap.made());
    const StringTables tables(fixture.path());
    EXPECT_EQ(tables.lookup("fr", "Done"), std::nullopt);
    EXPECT_FALSE(trap.rescued()) << "the lookup waited for a writer";
    EXPECT_EQ(tables.lookup("en", "Done"), "Done");
}

TEST(Localization, FormatsByTypeAndPositionWithoutPrintf) {
    // The German entries reorder arguments with positional %n$ slots. The third entry's %s gives
    // it a different signature from its key, and %% stands for a literal percent sign.
    const FixtureTables fixture({
        {"en", ""},
        {"de", "\"“%@” hidden · %lld\" = \"%2$lld · „%1$@“ ausgeblendet\";\n"
               "\"Refreshed · %lld apps\" = \"Aktualisiert · %lld Apps\";\n"
               "\"%@ and %@\" = \"%s und %@\";\n"
               "\"100%% %@\" = \"%@ zu 100%%\";"},
    });
    const StringTables tables(fixture.path());
    const Localizer localizer(tables, {});
    const auto german = LibraryLanguage::german;

    EXPECT_EQ(localizer.localizedFormat("“%@” hidden · %lld", german, {QString("Mail"), 3}),
              "3 · „Mail“ ausgeblendet");
    EXPECT_EQ(localizer.localizedFormat("Refreshed · %lld apps", german, {qint64{42}}),
              "Aktualisiert · 42 Apps");
    EXPECT_EQ(localizer.localizedFormat("100%% %@", german, {QString("Safari")}), "Safari zu 100%");
    // A broken translation falls back to the English format; never a crash or garbage.
    EXPECT_EQ(localizer.localizedFormat("%@ and %@", german, {QString("A"), QString("B")}),
              "A and B");
    // Arguments of the wrong kind are never printed into an integer slot.
    EXPECT_EQ(localizer.localizedFormat("Refreshed · %lld apps", german, {QString("%n")}),
              "Aktualisiert · %lld Apps");
    // A key missing from the table is formatted from its own English text, and a negative integer
    // keeps its sign.
    EXPECT_EQ(localizer.localizedFormat("Missing key · %lld", german, {qint64{-5}}),
              "Missing key · -5");

    using K = PlaceholderKind;
    // Lists argument kinds by slot number: "%2$lld %1$@" gives text for slot 1 and integer for
    // slot 2. %d, %ld and %lld all count as integer, and %% takes no slot.
    EXPECT_EQ(placeholderSignature("%2$lld %1$@"), (std::vector{K::text, K::integer}));
    EXPECT_EQ(placeholderSignature("%@ %d %ld %%"), (std::vector{K::text, K::integer, K::integer}));
    EXPECT_EQ(placeholderSignature("%1$@ %@"), std::nullopt) << "mixed forms";
    EXPECT_EQ(placeholderSignature("%1$@ %1$lld"), std::nullopt) << "one slot, two kinds";
    EXPECT_EQ(placeholderSignature("%2$@"), std::nullopt) << "a slot nobody fills";
    // A lone percent sign and the unsupported %s each reject the whole string.
    EXPECT_EQ(placeholderSignature("50%"), std::nullopt);
    EXPECT_EQ(placeholderSignature("%s"), std::nullopt);
}

TEST(StringsFile, ParsesTheFormatWithCommentsAndEscapes) {
    const StringsFile file =
        parseStringsFile("\xef\xbb\xbf/* header\n comment */\n"
                         "\"a\" = \"x \\\"quoted\\\" \\\\ back\";  // trailing\n"
                         "// line\n"
                         "\"multi\\nline\\ttab\" = \"\\U00e9\\u4e2d\\UD83D\\UDE00\";\n"
                         "bare_key = \"bare\";\n"
                         "\"same\";\n"
                         "\"a\" = /* inside */ \"again\";\n");
    ASSERT_FALSE(file.error) << file.error->message.toStdString();
    // There are five entries, not six: the repeated key a keeps its first value and is listed once
    // in duplicateKeys.
    ASSERT_EQ(file.entries.size(), 5u);
    EXPECT_EQ(file.entries[0].second, "x \"quoted\" \\ back");
    EXPECT_EQ(file.entries[1].first, "multi\nline\ttab");
    EXPECT_EQ(file.entries[1].second, QString::fromUtf8("é中😀"));
    EXPECT_EQ(file.entries[2], (std::pair<QString, QString>{"bare_key", "bare"}));
    EXPECT_EQ(file.entries[3], (std::pair<QString, QString>{"same", "same"}));
    EXPECT_EQ(file.duplicateKeys, QStringList{"a"});

    // Builds little-endian UTF-16 by hand after its byte-order mark. Every character here is
    // ASCII, so its low byte followed by a zero byte is its code unit.
    QByteArray utf16("\xff\xfe", 2);
    for (const QChar c : QString(R"("k" = "v";)"))
        utf16.append(static_cast<char>(c.unicode() & 0xff)).append('\0');
    EXPECT_EQ(parseStringsFile(utf16).entries.size(), 1u);

    // Each input lacks one piece: the closing semicolon, the equals sign, a closing quote, the end
    // of a comment, enough hex digits after \U, or the key.
    for (const char* broken : {"\"a\" = \"b\"", "\"a\" \"b\";", "\"a\" = \"b", "/* open",
                               "\"a\" = \"\\U12\";", "= \"b\";"}) {
        const StringsFile bad = parseStringsFile(broken);
        EXPECT_TRUE(bad.error) << broken;
    }
    const StringsFile partial = parseStringsFile("\"ok\" = \"fine\";\n\n\"bad\" = ;");
    ASSERT_TRUE(partial.error);
    EXPECT_EQ(partial.error->line, 3);
    EXPECT_EQ(partial.entries.size(), 1u) << "entries before an error still serve";
}

// The bridge follows the store: only a change to ambergrid.language raises the revision and
// switches localeName and the texts. format also accepts a double such as 2.0 for a %lld slot and
// prints it as 2.
TEST(LocalizationBridge, BumpsTheRevisionWhenTheLanguageChanges) {
    TempConfigHome home;
    const FixtureTables fixture({{"en", ""}, {"de", R"("Done" = "Fertig";)"}});
    const StringTables tables(fixture.path());
    const Localizer localizer(tables, {"en"});
    auto store = DefaultsStore::openDomain("app");
    LocalizationBridge bridge(*store, localizer);

    EXPECT_EQ(bridge.t("Done", bridge.revision()), "Done");
    store->setValue("ambergrid.labels", false);
    EXPECT_EQ(bridge.revision(), 0) << "other settings leave texts alone";
    store->setValue("ambergrid.language", QString("german"));
    EXPECT_EQ(bridge.revision(), 1);
    EXPECT_EQ(bridge.localeName(), "de");
    EXPECT_EQ(bridge.t("Done", bridge.revision()), "Fertig");
    EXPECT_EQ(bridge.format("%@ · %lld", {QString("x"), 2.0}, 0), "x · 2");
}
