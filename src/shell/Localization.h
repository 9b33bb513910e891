#pragma once
// The one look-up every player-facing text goes through. The English text is the key, exactly as
// the player reads it in English; each other language is a gettext catalogue (data/locale/*.po,
// compiled at build time) and a key a catalogue lacks falls back to the English text, never to
// an empty label.
//
// Conventions (docs/translations.md has the translators' side):
// - Tr("Pause") gives the text in the current language.
// - Numbers and names go in as placeholders, never by gluing pieces: Tr("Map {0}", map). {0},
//   {1}, ... are the arguments in order; a translation may move them.
// - A text that depends on a count names both English forms: TrN("{0} star", "{0} stars", n);
//   the count is {0} (further arguments follow as {1}, ...), and each language picks its own
//   form by its catalogue's plural rule.
// - What Tr gives is a Translated: it reads as the text (it converts to std::string), and a label
//   made from it (HudKit::Label, a button's label) follows a change of language at once.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace sw {

class TextCatalog;

// A text in the current language, kept with its key so that it can be read again in another.
class Translated {
  public:
    Translated() = default;
    explicit Translated(std::string key) : key_(std::move(key)) {}
    // A text that is the same in every language (a number, a code), for an argument.
    static Translated Fixed(std::string text) {
        Translated t(std::move(text));
        t.fixed_ = true;
        return t;
    }

    // The text in the current language, placeholders filled in.
    std::string str() const { return Render(false); }
    operator std::string() const { return str(); }
    // The text in English, whatever the current language.
    std::string English() const { return Render(true); }
    const std::string& Key() const { return key_; }
    bool empty() const { return key_.empty(); }

    Translated& Arg(Translated value) {
        args_.push_back(std::move(value));
        return *this;
    }
    Translated& Count(std::string plural, long n);

  private:
    std::string Render(bool english) const;

    std::string key_;
    std::string plural_;
    long n_ = 0;
    bool counted_ = false;
    bool fixed_ = false;
    std::vector<Translated> args_;  // translated arguments follow the language too
};

namespace detail {
inline Translated ArgText(const std::string& s) {
    return Translated::Fixed(s);
}
inline Translated ArgText(std::string_view s) {
    return Translated::Fixed(std::string(s));
}
inline Translated ArgText(const char* s) {
    return Translated::Fixed(s ? s : "");
}
inline Translated ArgText(const Translated& t) {
    return t;
}
template <class T, class = std::enable_if_t<std::is_integral_v<T>>>
Translated ArgText(T v) {
    return Translated::Fixed(std::to_string(v));
}
Translated Lookup(std::string_view english);
}  // namespace detail

template <class... A>
Translated Tr(std::string_view english, const A&... args) {
    Translated t = detail::Lookup(english);
    (t.Arg(detail::ArgText(args)), ...);
    return t;
}

template <class... A>
Translated TrN(std::string_view singular, std::string_view plural, long n, const A&... args) {
    Translated t = detail::Lookup(singular);
    t.Count(std::string(plural), n);
    t.Arg(Translated::Fixed(std::to_string(n)));
    (t.Arg(detail::ArgText(args)), ...);
    return t;
}

// Gluing a translated text to others gives a plain text (it no longer follows the language).
std::string operator+(const Translated& a, const std::string& b);
std::string operator+(const std::string& a, const Translated& b);
std::string operator+(const Translated& a, const char* b);
std::string operator+(const char* a, const Translated& b);
std::string operator+(const Translated& a, const Translated& b);
inline bool operator==(const Translated& a, std::string_view b) {
    return a.str() == b;
}

// {0}, {1}, ... in `pattern` replaced by args; a placeholder with no argument stays as it is.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args);

// A label's text: fixed (a number, a stage code, an icon) or translated (follows the language).
class Phrase {
  public:
    Phrase() = default;
    Phrase(std::string fixed) : fixed_(std::move(fixed)) {}
    Phrase(const char* fixed) : fixed_(fixed ? fixed : "") {}
    Phrase(Translated t) : translated_(std::move(t)), translates_(true) {}

    std::string str() const { return translates_ ? translated_.str() : fixed_; }
    bool empty() const { return translates_ ? translated_.empty() : fixed_.empty(); }
    bool Translates() const { return translates_; }
    const Translated& AsTranslated() const { return translated_; }

  private:
    std::string fixed_;
    Translated translated_;
    bool translates_ = false;
};

struct Language {
    std::string code;  // the catalogue's name: "de" for data/locale/de.po
    std::string name;  // in the language itself, as the language window lists it
};

class Localization {
  public:
    // English first, then every language that ships, in the order the language window shows.
    static const std::vector<Language>& Languages();
    static const Language* Find(const std::string& code);

    // Switches every text to `code`. A language whose catalogue cannot be read stays English
    // (false, and a log line names the file and the fault).
    static bool SetLanguage(const std::string& code);
    static const std::string& Current();
    // Goes up with every change of language or table: labels compare it to know when to re-read.
    static int Revision();

    // The language kept in the saved settings ("Locale"), or empty when none was ever chosen.
    static std::string Saved();
    // Chooses and keeps a language.
    static bool Choose(const std::string& code);
    // The kept language, else the desktop's own (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) when it
    // ships, else English; applied. Called once the settings store is open.
    static void ApplySaved();
    // The first shipped language named by a locale list such as "de_AT.UTF-8" or "ru:en".
    static std::string FromLocaleNames(std::string_view names);

    // Where the compiled catalogues are (<code>.mo).
    static std::filesystem::path Dir();
    static void SetDir(const std::filesystem::path& dir);
    // The current language's catalogue; null for English.
    static const TextCatalog* Catalog();

    // A table that takes precedence over the catalogue (tests mark every text with it).
    static void SetTable(std::map<std::string, std::string, std::less<>> table);
    // Every key looked up so far, in the order first asked for.
    static const std::vector<std::string>& KeysSeen();
    // Back to English, no table and no keys seen.
    static void Reset();
};

}  // namespace sw
