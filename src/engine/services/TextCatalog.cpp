/*
 * Turns the bytes of a compiled gettext catalogue into a map from msgid to translated forms, and
 * picks the form that fits a number. Load reads the file and hands its bytes to FromBytes, which
 * takes each string through the bounds-checked Reader and, once the entries are in, looks up the
 * plural rule in the header. PluralParser turns that rule into a tree of constant nodes, which
 * Eval walks for each FindPlural. The first fault ends the load with a message, so a half-filled
 * catalogue is not returned.
 */
#include "engine/services/TextCatalog.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>

namespace sw {

// ------------------------------------------------------------------ plural expressions

struct PluralRule::Node {
    // The kind decides which fields below count: Number uses value, N none, Not uses a, Binary
    // uses op with a and b. Choice takes a as the condition, b when it is non-zero and c when it
    // is zero. A fresh node is the number 0.
    enum Kind { Number, N, Not, Binary, Choice } kind = Number;
    unsigned long value = 0;
    std::string op;
    // Shared and const, so copies of a PluralRule can point at the same tree.
    std::shared_ptr<const Node> a, b, c;
};

namespace {

using NodePtr = std::shared_ptr<const PluralRule::Node>;

// Recursive descent over gettext's subset of C: ?:, ||, &&, == !=, < > <= >=, + -, * / %, !,
// parentheses, n and decimal numbers.
class PluralParser {
  public:
    explicit PluralParser(std::string_view s) : s_(s) {}

    NodePtr Parse(std::string& error) {
        NodePtr root = Ternary();
        Skip();
        // A null root comes with error_ already set by Fail. An empty error_ here therefore means
        // that a whole expression was read and text is left over: "n 5" stops at the 5 and reports
        // it.
        if (!root || pos_ != s_.size()) {
            error = error_.empty() ? "unexpected '" + std::string(s_.substr(pos_, 8)) + "'" : error_;
            return nullptr;
        }
        return root;
    }

  private:
    static constexpr int kMaxDepth = 64;  // a hostile file must not exhaust the stack

    void Skip() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    // Takes tok if it comes next after any blanks. Otherwise pos_ stays in front of the unread
    // token, so callers can try one operator after another.
    bool Eat(std::string_view tok) {
        Skip();
        if (s_.substr(pos_, tok.size()) != tok) return false;
        // "<" must not take the first half of "<=", nor "!" that of "!=".
        if (tok.size() == 1 && (tok == "<" || tok == ">" || tok == "!" || tok == "=") &&
            pos_ + 1 < s_.size() && s_[pos_ + 1] == '=')
            return false;
        if ((tok == "|" || tok == "&") && pos_ + 1 < s_.size() && s_[pos_ + 1] == tok[0]) return false;
        pos_ += tok.size();
        return true;
    }
    // Keeps the first reason only, the one nearest the fault. The null result then travels up
    // through the callers, which return it without adding a message.
    NodePtr Fail(const std::string& why) {
        if (error_.empty()) error_ = why;
        return nullptr;
    }
    static NodePtr Make(PluralRule::Node n) { return std::make_shared<const PluralRule::Node>(std::move(n)); }
    static NodePtr Bin(std::string op, NodePtr a, NodePtr b) {
        PluralRule::Node n;
        n.kind = PluralRule::Node::Binary;
        n.op = std::move(op);
        n.a = std::move(a);
        n.b = std::move(b);
        return Make(std::move(n));
    }

    NodePtr Ternary() {
        // Counts how deep the parse is now, not how many ternaries it has met. The whole
        // expression takes one level and each open parenthesis one more, so 63 nested parentheses
        // pass and 64 fail. Failing paths may leave depth_ raised, which does not matter because a
        // failure ends the parse.
        if (++depth_ > kMaxDepth) return Fail("nested too deeply");
        NodePtr cond = Or();
        if (cond && Eat("?")) {
            NodePtr yes = Ternary();
            if (!yes) return nullptr;
            if (!Eat(":")) return Fail("'?' without ':'");
            // Recursing here groups a chain to the right: in "n==1 ? 0 : n==2 ? 1 : 2" the second
            // choice becomes the else branch of the first.
            NodePtr no = Ternary();
            if (!no) return nullptr;
            PluralRule::Node n;
            n.kind = PluralRule::Node::Choice;
            n.a = cond;
            n.b = yes;
            n.c = no;
            cond = Make(std::move(n));
        }
        --depth_;
        return cond;
    }
    // Reads one level of binary operators, with next reading the level that binds tighter. Each
    // round wraps everything read so far as the left operand, so "10 - 4 - 3" becomes (10 - 4) - 3
    // = 3. The loop ends at the first text that is none of ops and leaves it for an outer level.
    template <class Next>
    NodePtr Chain(Next next, std::initializer_list<std::string_view> ops) {
        NodePtr left = (this->*next)();
        while (left) {
            std::string_view found;
            for (std::string_view op : ops)
                if (Eat(op)) {
                    found = op;
                    break;
                }
            if (found.empty()) break;
            NodePtr right = (this->*next)();
            if (!right) return nullptr;
            left = Bin(std::string(found), left, right);
        }
        return left;
    }
    // From here down each level binds tighter than the one before, as in C. In "n % 10 == 1"
    // Equality gets its left side from Relation, which comes back with the whole of n % 10.
    NodePtr Or() { return Chain(&PluralParser::And, {"||"}); }
    NodePtr And() { return Chain(&PluralParser::Equality, {"&&"}); }
    NodePtr Equality() { return Chain(&PluralParser::Relation, {"==", "!="}); }
    NodePtr Relation() { return Chain(&PluralParser::Sum, {"<=", ">=", "<", ">"}); }
    NodePtr Sum() { return Chain(&PluralParser::Product, {"+", "-"}); }
    NodePtr Product() { return Chain(&PluralParser::Unary, {"*", "/", "%"}); }
    NodePtr Unary() {
        if (Eat("!")) {
            // A run of "!" recurses without passing through Ternary, so it has to be counted
            // against the limit here.
            if (++depth_ > kMaxDepth) return Fail("nested too deeply");
            NodePtr inner = Unary();
            --depth_;
            if (!inner) return nullptr;
            PluralRule::Node n;
            n.kind = PluralRule::Node::Not;
            n.a = inner;
            return Make(std::move(n));
        }
        return Primary();
    }
    NodePtr Primary() {
        Skip();
        if (Eat("(")) {
            NodePtr inner = Ternary();
            if (!inner) return nullptr;
            if (!Eat(")")) return Fail("'(' without ')'");
            return inner;
        }
        if (pos_ < s_.size() && s_[pos_] == 'n') {
            ++pos_;
            PluralRule::Node n;
            n.kind = PluralRule::Node::N;
            return Make(std::move(n));
        }
        if (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
            unsigned long v = 0;
            while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
                // Tested before the multiplication: v is at most 100000000 at that point, so the
                // largest number accepted is 1000000009, which fits even a 32-bit unsigned long.
                if (v > 100000000) return Fail("number too large");
                v = v * 10 + static_cast<unsigned long>(s_[pos_] - '0');
                ++pos_;
            }
            PluralRule::Node n;
            n.value = v;
            return Make(std::move(n));
        }
        return Fail(pos_ < s_.size() ? "unexpected '" + std::string(1, s_[pos_]) + "'"
                                     : "expression ends early");
    }

    std::string_view s_;
    size_t pos_ = 0;
    int depth_ = 0;
    std::string error_;
};

// Computes the value of a subtree for n; comparisons and logic give 0 or 1. For "n%10==1 &&
// n%100!=11", n = 21 gives 1, while n = 11 passes the first test, fails the second and gives 0.
unsigned long Eval(const PluralRule::Node& node, unsigned long n) {
    using K = PluralRule::Node;
    switch (node.kind) {
        case K::Number:
            return node.value;
        case K::N:
            return n;
        case K::Not:
            return Eval(*node.a, n) == 0 ? 1 : 0;
        case K::Choice:
            return Eval(*node.a, n) != 0 ? Eval(*node.b, n) : Eval(*node.c, n);
        case K::Binary:
            break;
    }
    const unsigned long a = Eval(*node.a, n);
    const std::string& op = node.op;
    // These two are settled before b is computed, so the right side is evaluated only when the
    // left leaves the result open.
    if (op == "&&") return a != 0 && Eval(*node.b, n) != 0;
    if (op == "||") return a != 0 || Eval(*node.b, n) != 0;
    const unsigned long b = Eval(*node.b, n);
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == ">") return a > b;
    if (op == "<=") return a <= b;
    if (op == ">=") return a >= b;
    if (op == "+") return a + b;
    // Unsigned: 0 - 1 wraps to the largest value instead of going negative. As a form index that
    // is out of range, and FindPlural then returns empty.
    if (op == "-") return a - b;
    if (op == "*") return a * b;
    if (op == "/") return b == 0 ? 0 : a / b;
    if (op == "%") return b == 0 ? 0 : a % b;
    return 0;
}

}  // namespace

bool PluralRule::Parse(std::string_view expression, std::string& error) {
    PluralParser parser(expression);
    NodePtr root = parser.Parse(error);
    if (!root) return false;
    // Replaced only on success, so a failed parse leaves the earlier rule in force.
    root_ = std::move(root);
    return true;
}

unsigned long PluralRule::Evaluate(unsigned long n) const {
    return root_ ? Eval(*root_, n) : 0;
}

// ------------------------------------------------------------------ the catalogue file

namespace {

constexpr uint32_t kMagic = 0x950412de;

// Reads numbers and strings at offsets that the file itself supplies. The views String hands out
// point into bytes, so they last only as long as the caller's buffer.
struct Reader {
    std::string_view bytes;
    bool swap = false;

    bool U32(size_t at, uint32_t& out) const {
        // The first test keeps the subtraction from wrapping. Writing at + 4 > size instead could
        // overflow for a huge at.
        if (at > bytes.size() || bytes.size() - at < 4) return false;
        uint32_t v;
        // Copied rather than read through a pointer, because the offset need not be aligned for a
        // 32-bit number.
        std::memcpy(&v, bytes.data() + at, 4);
        if (swap) v = __builtin_bswap32(v);
        out = v;
        return true;
    }
    // The string of table entry i; false when it lies outside the file or lacks its end mark.
    bool String(uint32_t table, uint32_t i, std::string_view& out) const {
        uint32_t length = 0, offset = 0;
        // A table entry is two 32-bit numbers, length then offset: entry 3 of a table at 28 starts
        // at 28 + 3 * 8 = 52.
        const size_t at = static_cast<size_t>(table) + static_cast<size_t>(i) * 8;
        if (!U32(at, length) || !U32(at + 4, offset)) return false;
        // The "<=" keeps one byte for the end mark. In a file of 100 bytes a string at 90 may be 9
        // long, with its mark at 99; a length of 10 is refused.
        if (offset > bytes.size() || bytes.size() - offset <= length) return false;
        if (bytes[static_cast<size_t>(offset) + length] != '\0') return false;
        out = bytes.substr(offset, length);
        return true;
    }
};

// Gives at least one part, an empty one for empty input, so FromBytes can use ids[0] without a
// test. "file\0files" gives "file" and "files".
std::vector<std::string> SplitNul(std::string_view s) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = s.find('\0', start);
        parts.emplace_back(
            s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// Valid UTF-8 only: a catalogue's text goes straight to the screen.
bool Utf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80             ? 0
                    : (b & 0xE0) == 0xC0 ? 1
                    : (b & 0xF0) == 0xE0 ? 2
                    : (b & 0xF8) == 0xF0 ? 3
                                         : -1;
        // Leads 0xC0 and 0xC1 could only encode values below 0x80, which already have a one-byte
        // form.
        if (extra < 0 || (extra == 1 && b < 0xC2)) return false;
        for (int k = 1; k <= extra; ++k)
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

}  // namespace

std::optional<TextCatalog> TextCatalog::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "language file " + file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "language file " + file.string() + ": read error";
        return std::nullopt;
    }
    return FromBytes(bytes, file.string(), error);
}

std::optional<TextCatalog> TextCatalog::FromBytes(std::string_view bytes, const std::string& name,
                                                  std::string& error) {
    auto fail = [&](const std::string& why) {
        error = "language file " + name + ": " + why;
        return std::nullopt;
    };
    Reader r{bytes};
    uint32_t magic = 0;
    if (!r.U32(0, magic)) return fail("too short to be a compiled catalogue");
    // The magic number also tells the byte order. If it matches only when reversed, the file was
    // written in the other order, and U32 must swap every number after it.
    if (magic != kMagic) {
        if (__builtin_bswap32(magic) != kMagic) return fail("not a compiled gettext catalogue (.mo)");
        r.swap = true;
    }
    uint32_t revision = 0, count = 0, originals = 0, translations = 0;
    if (!r.U32(4, revision) || !r.U32(8, count) || !r.U32(12, originals) || !r.U32(16, translations))
        return fail("header cut short");
    // The upper 16 bits hold the major revision. 0 and 1 pass, whatever the minor number in the
    // lower half.
    if ((revision >> 16) > 1)
        return fail("catalogue revision " + std::to_string(revision >> 16) + " is not known");
    // Each entry takes 16 bytes of tables at least: a count beyond that is a broken file.
    if (count > bytes.size() / 16) return fail("entry count " + std::to_string(count) + " exceeds the file");

    TextCatalog cat;
    for (uint32_t i = 0; i < count; ++i) {
        std::string_view id, str;
        if (!r.String(originals, i, id) || !r.String(translations, i, str))
            return fail("entry " + std::to_string(i) + " lies outside the file");
        if (!Utf8(id) || !Utf8(str)) return fail("entry " + std::to_string(i) + " is not UTF-8 text");
        // The empty msgid carries the header fields instead of text. It stays out of entries_, so
        // Size() and Keys() do not count it.
        if (id.empty()) {
            cat.header_ = std::string(str);
            continue;
        }
        // Entries with a context ("ctxt\x04id") are not used by the game.
        if (id.find('\x04') != std::string_view::npos) continue;
        // A plural entry holds msgid and msgid_plural in one string with a NUL between, and its
        // translation holds the forms the same way. The singular alone is the key, so a later
        // entry with the same singular replaces the earlier one.
        std::vector<std::string> ids = SplitNul(id);
        Entry e;
        if (ids.size() > 1) e.plural = ids[1];
        e.forms = SplitNul(str);
        cat.entries_[ids[0]] = std::move(e);
    }

    // Has to follow the loop, which is what fills header_. Without the field hasRule_ stays false
    // and FindPlural uses its built-in rule; a field that is present but malformed refuses the
    // catalogue.
    std::string forms = cat.Header("Plural-Forms");
    if (!forms.empty()) {
        size_t np = forms.find("nplurals=");
        // For "nplurals=2; plural=(n != 1);" np is 0 and pl is 12. The count is read from position
        // 9 and stops at the semicolon, giving 2; the expression starts at 19 and is cut at the
        // next semicolon, leaving "(n != 1)".
        size_t pl = forms.find("plural=", np == std::string::npos ? 0 : np + 9);
        if (np == std::string::npos || pl == std::string::npos)
            return fail("Plural-Forms header is incomplete");
        int n = std::atoi(forms.c_str() + np + 9);
        if (n < 1 || n > 6)
            return fail("Plural-Forms gives " + std::to_string(n) + " forms (1 to 6 expected)");
        std::string expr = forms.substr(pl + 7);
        if (size_t semi = expr.find(';'); semi != std::string::npos) expr.resize(semi);
        std::string why;
        if (!cat.rule_.Parse(expr, why)) return fail("Plural-Forms expression: " + why);
        cat.nplurals_ = n;
        cat.hasRule_ = true;
    }
    return cat;
}

std::optional<std::string> TextCatalog::Find(std::string_view msgid) const {
    auto it = entries_.find(msgid);
    // An empty first form means not translated. For a plural entry this look-up answers with form
    // 0.
    if (it == entries_.end() || it->second.forms.empty() || it->second.forms[0].empty()) return std::nullopt;
    return it->second.forms[0];
}

std::optional<std::string> TextCatalog::FindPlural(std::string_view singular, unsigned long n) const {
    auto it = entries_.find(singular);
    if (it == entries_.end()) return std::nullopt;
    unsigned long form = hasRule_ ? rule_.Evaluate(n) : (n == 1 ? 0 : 1);
    const std::vector<std::string>& forms = it->second.forms;
    // An entry may hold fewer forms than the rule can ask for, so the index is checked against
    // this entry's own list rather than nplurals_.
    if (form >= forms.size() || forms[form].empty()) return std::nullopt;
    return forms[form];
}

std::vector<std::string> TextCatalog::Keys() const {
    std::vector<std::string> keys;
    // The first form decides: a plural entry is listed even when its later forms are empty. Keys
    // come out in the map's sorted order.
    for (const auto& [k, e] : entries_)
        if (!e.forms.empty() && !e.forms[0].empty()) keys.push_back(k);
    return keys;
}

std::string TextCatalog::PluralOf(std::string_view singular) const {
    auto it = entries_.find(singular);
    return it == entries_.end() ? std::string() : it->second.plural;
}

std::string TextCatalog::Header(std::string_view field) const {
    // The colon belongs to the match, so "Language" does not find "Language-Team". Case counts,
    // and the first matching line wins.
    const std::string prefix = std::string(field) + ":";
    size_t at = 0;
    while (at < header_.size()) {
        size_t end = header_.find('\n', at);
        std::string_view line(header_.data() + at, (end == std::string::npos ? header_.size() : end) - at);
        if (line.substr(0, prefix.size()) == prefix) {
            std::string_view v = line.substr(prefix.size());
            while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
            return std::string(v);
        }
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return "";
}

}  // namespace sw
