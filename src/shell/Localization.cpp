/*
 * Turns an English key into the text of the current language at the moment it is read. Tr and TrN
 * only record the key and its arguments in a Translated; Render later looks in the override table,
 * then in the loaded catalogue, and last falls back to the English form. All state sits in the one
 * State behind S(), and SetLanguage, SetTable and Reset raise its revision so that labels know to
 * read again. ApplySaved picks the first language; before that no catalogue is loaded.
 */
#include "shell/Localization.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/TextCatalog.h"
#include "progression/SavedSettings.h"

#ifndef SPANWRIGHT_LOCALE_DIR
#define SPANWRIGHT_LOCALE_DIR "locale"
#endif

namespace sw {

namespace {

// keys holds the order of first asking and seen finds repeats, so the two are filled and cleared
// together. current names the language in force, which is "en" after a failed load.
struct State {
    std::map<std::string, std::string, std::less<>> table;
    std::vector<std::string> keys;
    std::set<std::string, std::less<>> seen;
    std::string current = "en";
    std::unique_ptr<TextCatalog> catalog;
    std::filesystem::path dir;
    bool dirSet = false;
    int revision = 0;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

// ------------------------------------------------------------------ texts

namespace detail {
// Records the key and translates nothing: Render does that, so a Translated kept through a change
// of language gives the new text.
Translated Lookup(std::string_view english) {
    State& s = S();
    if (s.seen.find(english) == s.seen.end()) {
        s.seen.emplace(english);
        s.keys.emplace_back(english);
    }
    return Translated(std::string(english));
}
}  // namespace detail

Translated& Translated::Count(std::string plural, long n) {
    plural_ = std::move(plural);
    n_ = n;
    counted_ = true;
    return *this;
}

// Arguments are rendered with the same flag, so English() is English all the way down. A fixed
// text comes back untouched.
std::string Translated::Render(bool english) const {
    if (fixed_) return key_;
    const State& s = S();
    const TextCatalog* catalog = english ? nullptr : s.catalog.get();
    std::string pattern;
    if (auto it = s.table.find(key_); !english && it != s.table.end()) {
        pattern = it->second;
    } else if (counted_) {
        // The sign is dropped only to choose the form, so -1 takes the singular; the number shown
        // is argument {0} and keeps its sign.
        const unsigned long n = n_ < 0 ? static_cast<unsigned long>(-n_) : static_cast<unsigned long>(n_);
        std::optional<std::string> found = catalog ? catalog->FindPlural(key_, n) : std::nullopt;
        pattern = found ? *found : (n == 1 ? key_ : plural_);
    } else {
        std::optional<std::string> found = catalog ? catalog->Find(key_) : std::nullopt;
        pattern = found ? *found : key_;
    }
    if (args_.empty()) return pattern;
    std::vector<std::string> args;
    args.reserve(args_.size());
    for (const Translated& a : args_) args.push_back(a.Render(english));
    return FormatText(pattern, args);
}

std::string operator+(const Translated& a, const std::string& b) {
    return a.str() + b;
}
std::string operator+(const std::string& a, const Translated& b) {
    return a + b.str();
}
std::string operator+(const Translated& a, const char* b) {
    return a.str() + b;
}
std::string operator+(const char* a, const Translated& b) {
    return a + b.str();
}
std::string operator+(const Translated& a, const Translated& b) {
    return a.str() + b.str();
}

// One pass from left to right, so braces inside an inserted argument are not replaced again. With
// "A" and "B", the pattern "{1}-{0} {2}" gives "B-A {2}".
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i + 1);
            // Takes one or two digits: for "{12}" close - i is 3, while "{}" and "{100}" are
            // copied as plain text.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
                bool digits = true;
                size_t index = 0;
                for (size_t k = i + 1; k < close; ++k) {
                    char c = pattern[k];
                    digits = digits && c >= '0' && c <= '9';
                    index = index * 10 + static_cast<size_t>(c - '0');
                }
                if (digits && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

// ------------------------------------------------------------------ languages

const std::vector<Language>& Localization::Languages() {
    static const std::vector<Language> list = {
        {"en", "English"},
        {"de", "Deutsch"},
        {"es", "Español"},
        {"ru", "Русский"},
    };
    return list;
}

// Points into the static list, so the result stays valid; null for an unknown code.
const Language* Localization::Find(const std::string& code) {
    for (const Language& l : Languages())
        if (l.code == code) return &l;
    return nullptr;
}

// An unknown code or a failed load ends in English, not in the language used before, and the
// revision still goes up so that labels drop their old texts.
bool Localization::SetLanguage(const std::string& code) {
    State& s = S();
    const Language* lang = Find(code);
    bool ok = true;
    std::unique_ptr<TextCatalog> catalog;
    if (!lang) {
        Log::Warning("There is no language '" + code + "'; the texts stay in English");
        ok = false;
    } else if (code != "en") {
        std::string error;
        std::optional<TextCatalog> loaded = TextCatalog::Load(Dir() / (code + ".mo"), error);
        if (loaded) {
            catalog = std::make_unique<TextCatalog>(std::move(*loaded));
        } else {
            Log::Warning(error + "; the texts stay in English");
            ok = false;
        }
    }
    // Frees the catalogue in use, so a pointer from Catalog() does not outlive a change of
    // language.
    s.catalog = std::move(catalog);
    s.current = ok ? code : "en";
    ++s.revision;
    return ok;
}

const std::string& Localization::Current() {
    return S().current;
}

int Localization::Revision() {
    return S().revision;
}

// A saved code that is not in Languages() counts as none.
std::string Localization::Saved() {
    std::string code = PlayerPrefs::GetString(settings::kLocaleKey, "");
    return Find(code) ? code : "";
}

bool Localization::Choose(const std::string& code) {
    // A language that fails to load is not saved, so the earlier choice stays in the settings.
    if (!SetLanguage(code)) return false;
    PlayerPrefs::SetString(settings::kLocaleKey, code);
    return true;
}

// Tries the entries between colons in turn: "fr_FR:ru_RU" first gives "fr", which is not in
// Languages(), then "ru".
std::string Localization::FromLocaleNames(std::string_view names) {
    size_t at = 0;
    while (at <= names.size()) {
        size_t end = names.find(':', at);
        std::string_view one =
            names.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        // "de_AT.UTF-8@euro" names the language "de".
        size_t cut = one.find_first_of("_.@");
        std::string code(one.substr(0, cut));
        for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!code.empty() && code != "c" && code != "posix" && Find(code)) return code;
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return "";
}

void Localization::ApplySaved() {
    std::string code = Saved();
    if (code.empty()) {
        // As gettext reads them: LANGUAGE first, then the locale categories.
        for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(var);
            if (!v || !*v) continue;
            // A variable that names no listed language does not end the search: LANGUAGE=fr with
            // only LANG=de_DE besides gives "de".
            code = FromLocaleNames(v);
            if (!code.empty()) break;
        }
    }
    // SetLanguage, not Choose: a language taken from the desktop is not saved and is worked out
    // again next time.
    SetLanguage(code.empty() ? "en" : code);
}

// SetDir wins over the environment variable, and that over the compiled-in path.
std::filesystem::path Localization::Dir() {
    State& s = S();
    if (s.dirSet) return s.dir;
    if (const char* env = std::getenv("SPANWRIGHT_LOCALE_DIR"); env && *env) return env;
    return SPANWRIGHT_LOCALE_DIR;
}

void Localization::SetDir(const std::filesystem::path& dir) {
    State& s = S();
    s.dir = dir;
    s.dirSet = !dir.empty();
}

const TextCatalog* Localization::Catalog() {
    return S().catalog.get();
}

void Localization::SetTable(std::map<std::string, std::string, std::less<>> table) {
    S().table = std::move(table);
    ++S().revision;
}

const std::vector<std::string>& Localization::KeysSeen() {
    return S().keys;
}

// The directory from SetDir is kept, and the revision goes up instead of back to 0, so labels
// notice the change.
void Localization::Reset() {
    State& s = S();
    s.table.clear();
    s.keys.clear();
    s.seen.clear();
    s.catalog.reset();
    s.current = "en";
    ++s.revision;
}

}  // namespace sw
