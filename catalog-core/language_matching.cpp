/*
 * Matches a user's language preferences against the localisations on offer, and reads those
 * preferences from the POSIX locale variables. Tags are split on '-' or '_' and case-normalised
 * into language, script and region. Each preference is then tried against the available list in
 * three passes: the same normalised tag, then the same language and script, with a script inferred
 * for Chinese, then the same language. The environment side takes the LANGUAGE entries, or else
 * the first set of LC_ALL, LC_MESSAGES and LANG. It turns each into a tag by dropping the codeset
 * and modifier, and keeps only the first copy of any repeated tag.
 */
#include "catalog-core/language_matching.h"

#include <algorithm>
#include <cstdlib>

namespace orbitdeck {
namespace {

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

struct LanguageTag {
    std::string language; // lower case
    std::string script;   // title case, inferred for Chinese
    std::string region;   // upper case
    // Joins the non-empty parts with '-': {"zh","Hant","TW"} gives "zh-Hant-TW", and
    // {"en","","US"} gives "en-US".
    std::string normalized() const {
        std::string text = language;
        for (const auto* part : {&script, &region})
            if (!part->empty())
                text += '-' + *part;
        return text;
    }
};

// Runs of separators make no empty pieces ("en__US" gives en, US). The first piece is the language
// whatever its length. A 4-character piece is a script only before any script or region. A 2- or
// 3-character piece is a region only when none is set yet. Anything else is dropped, so
// "en-US-Latn" keeps no script.
LanguageTag parseTag(std::string_view text) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : text) {
        if (c == '-' || c == '_') {
            if (!part.empty())
                parts.push_back(std::move(part));
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    if (!part.empty())
        parts.push_back(std::move(part));
    LanguageTag tag;
    if (parts.empty())
        return tag;
    std::ranges::transform(parts.front(), std::back_inserter(tag.language), asciiLower);
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& piece = parts[i];
        if (piece.size() == 4 && tag.script.empty() && tag.region.empty()) {
            std::ranges::transform(piece, std::back_inserter(tag.script), asciiLower);
            // The piece has four characters, so front() exists: "LATN" becomes "Latn".
            tag.script.front() = asciiUpper(tag.script.front());
        } else if ((piece.size() == 2 || piece.size() == 3) && tag.region.empty()) {
            std::ranges::transform(piece, std::back_inserter(tag.region), asciiUpper);
        }
    }
    return tag;
}

// An explicit script always wins. Without one, only "zh" gets a script: TW, HK or MO give Hant,
// and any other region, or none, gives Hans. Every other language answers empty.
std::string impliedScript(const LanguageTag& tag) {
    if (!tag.script.empty() || tag.language != "zh")
        return tag.script;
    const bool traditional = tag.region == "TW" || tag.region == "HK" || tag.region == "MO";
    return traditional ? "Hant" : "Hans";
}

// Within each pass the first candidate in available order wins, and the candidate comes back as
// given, not normalised. Example: "zh_TW" against {"zh-Hans","zh-Hant"} fails the exact pass
// ("zh-TW"), then implies Hant and picks "zh-Hant".
std::optional<std::string> matchOne(const std::vector<std::string>& available,
                                    const std::string& preference) {
    const LanguageTag wanted = parseTag(preference);
    if (wanted.language.empty())
        return std::nullopt;
    for (const auto& candidate : available)
        if (parseTag(candidate).normalized() == wanted.normalized())
            return candidate;
    // With no script to compare, the language-only pass decides, so a candidate with a script is
    // not passed over for one without.
    const std::string wantedScript = impliedScript(wanted);
    if (!wantedScript.empty())
        for (const auto& candidate : available) {
            const LanguageTag tag = parseTag(candidate);
            if (tag.language == wanted.language && impliedScript(tag) == wantedScript)
                return candidate;
        }
    // Region and script are ignored here: "fr_CA" takes "fr-FR" when no fr-CA is offered.
    for (const auto& candidate : available)
        if (parseTag(candidate).language == wanted.language)
            return candidate;
    return std::nullopt;
}

} // namespace

// Cuts at the first '.' or '@': "de_DE@euro" gives "de-DE". "C.UTF-8" cuts to "C" and so names no
// language.
std::string languageTagFromPosixLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    std::string name(locale.substr(0, locale.find_first_of(".@")));
    if (name.empty() || name == "C" || name == "POSIX")
        return {};
    std::ranges::replace(name, '_', '-');
    return name;
}

std::vector<std::string> userLocaleNames(const char* language, const char* lcAll,
                                         const char* lcMessages, const char* lang) {
    std::vector<std::string> names;
    // A null LANGUAGE reads as empty. Empty entries are dropped: "fr:de::en" gives fr, de, en.
    for (std::string_view list = language != nullptr ? language : ""; !list.empty();) {
        const auto colon = list.find(':');
        if (const auto name = list.substr(0, colon); !name.empty())
            names.emplace_back(name);
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    // Set, it alone counts, even when it names nothing.
    if (language != nullptr && *language != '\0')
        return names;
    // Only the first non-empty variable counts; the later ones are not consulted.
    for (const char* candidate : {lcAll, lcMessages, lang}) {
        if (candidate != nullptr && *candidate != '\0')
            return {candidate};
    }
    return {};
}

// Reads the variables at each call. Names that give no tag are skipped, and a repeat keeps its
// first position: "en_US:en_US.UTF-8:de" gives en-US, de.
std::vector<std::string> preferredLanguagesFromEnvironment() {
    std::vector<std::string> tags;
    for (const std::string& name :
         userLocaleNames(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                         std::getenv("LANG"))) {
        std::string tag = languageTagFromPosixLocale(name);
        if (!tag.empty() && std::ranges::find(tags, tag) == tags.end())
            tags.push_back(std::move(tag));
    }
    return tags;
}

// Preference order outranks match quality. With {"pt-BR","en"} against {"en","pt-PT"}, "pt-PT"
// wins through the language-only pass.
std::optional<std::string> preferredLocalization(const std::vector<std::string>& available,
                                                 const std::vector<std::string>& preferences) {
    for (const auto& preference : preferences)
        if (auto match = matchOne(available, preference))
            return match;
    return std::nullopt;
}

} // namespace orbitdeck
