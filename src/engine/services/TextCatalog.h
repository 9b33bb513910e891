#pragma once
// One language's translations, read from a compiled gettext catalogue (a .mo file as msgfmt
// writes it). The file comes from outside: every offset and length is checked, and a catalogue
// that does not hold together is refused whole with a message naming the file and the fault.
//
// Plural forms follow the catalogue's own "Plural-Forms" header (the C expression in n that
// translators know from gettext); without one, or when it cannot be read, English's rule
// (one form for 1, another for every other number) is used.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

// A parsed "plural=" expression of a Plural-Forms header.
class PluralRule {
  public:
    // False (and `error` says why) when `expression` is not a plural expression.
    bool Parse(std::string_view expression, std::string& error);
    // The form index for n; 0 for a rule never parsed. Division by zero gives 0, never a fault.
    unsigned long Evaluate(unsigned long n) const;

    struct Node;

  private:
    std::shared_ptr<const Node> root_;
};

class TextCatalog {
  public:
    // Reads a .mo file. Empty (and `error` names the file and the fault) when it cannot be used.
    static std::optional<TextCatalog> Load(const std::filesystem::path& file, std::string& error);
    // The same from bytes already in memory; `name` is the file named in the error.
    static std::optional<TextCatalog> FromBytes(std::string_view bytes, const std::string& name,
                                                std::string& error);

    // The translation of `msgid`, or empty when the catalogue has none (or only an empty one).
    std::optional<std::string> Find(std::string_view msgid) const;
    // The plural form for n of the entry whose singular is `singular`; empty when missing.
    std::optional<std::string> FindPlural(std::string_view singular, unsigned long n) const;

    // Every translated msgid (plural entries by their singular).
    std::vector<std::string> Keys() const;
    // The plural msgid of an entry that has one, else empty.
    std::string PluralOf(std::string_view singular) const;
    // A header field ("Language", "Plural-Forms", ...), empty when absent.
    std::string Header(std::string_view field) const;
    size_t Size() const { return entries_.size(); }
    int PluralCount() const { return nplurals_; }

  private:
    struct Entry {
        std::string plural;              // the msgid_plural, or empty
        std::vector<std::string> forms;  // one for a plain entry
    };
    std::map<std::string, Entry, std::less<>> entries_;
    std::string header_;
    PluralRule rule_;
    int nplurals_ = 2;
    bool hasRule_ = false;
};

}  // namespace sw
