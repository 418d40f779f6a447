#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbitdeck {

// The user's locale names in GLib's order, which desktops' menus and GIO's names follow: the
// entries of LANGUAGE (a ':' list) when it is set, also under the C locale, else the first set of
// LC_ALL, LC_MESSAGES and LANG. LANGUAGE replaces the locale's own language, not adds to it.
std::vector<std::string> userLocaleNames(const char* language, const char* lcAll,
                                         const char* lcMessages, const char* lang);

// The process's userLocaleNames as BCP 47 tags, most preferred first ("fr_CA.UTF-8" reads
// "fr-CA"); C and POSIX name no language.
std::vector<std::string> preferredLanguagesFromEnvironment();
std::string languageTagFromPosixLocale(std::string_view locale);

// The localisation to use for the first preference that any of the available ones can serve:
// same tag, else same language and script (Chinese regions imply their script: TW, HK and MO
// traditional, the rest simplified), else same language. None when no preference matches.
std::optional<std::string> preferredLocalization(const std::vector<std::string>& available,
                                                 const std::vector<std::string>& preferences);

} // namespace orbitdeck
