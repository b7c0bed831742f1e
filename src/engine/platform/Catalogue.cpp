/*
 * Turns a compiled gettext catalogue into two lookup tables and a plural rule that can be
 * evaluated. Load hands a file's bytes to Parse, which copies them into _data, fills _messages and
 * _plurals with views into that copy, and has RuleParser compile the header's plural expression
 * into a node tree. Get and GetPlural then only search the maps, and GetPlural picks its form
 * through PluralIndex, which runs Eval over the tree. A new Parse or Load empties the catalogue
 * first, so views handed out earlier must not be used after it.
 */
#include "engine/platform/Catalogue.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

namespace eng {

namespace {

constexpr uint32_t kMagic = 0x950412de;
// The same four bytes read in the other byte order: Swap(0x950412de) gives this value, so finding
// it means that the header and table words need Swap.
constexpr uint32_t kMagicSwapped = 0xde120495;

// Reverses the four bytes: 0x11223344 yields 0x11, 0x2200, 0x330000 and 0x44000000, joined to
// 0x44332211.
uint32_t Swap(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}

// A compiled plural expression: gettext's C subset (n, integers, ! * / % + - < > <= >= == !=
// && || ?: and parentheses), kept as a tree of nodes indexed into one vector.
struct Node {
    enum class Op { Num, N, Not, Mul, Div, Mod, Add, Sub, Lt, Gt, Le, Ge, Eq, Ne, And, Or, If };
    Op op = Op::Num;
    unsigned long value = 0;
    // Operands as indices into the node vector, -1 where the operator has none; indices survive
    // the vector's growth, pointers would not. If uses all three: condition, then, else.
    int a = -1, b = -1, c = -1;
};

// A recursive-descent parser: each level consumes text from _i on and returns the index of its
// subtree's root, or nullopt on a syntax error. Operands are added before their operator.
class RuleParser {
  public:
    RuleParser(std::string_view s, std::vector<Node>& nodes) : _s(s), _nodes(nodes) {}

    std::optional<int> ParseAll() {
        const auto root = Ternary(0);
        Skip();
        // _tooBig needs its own test because Add still returns an index when the vector is full.
        // Text left over is an error too: "n != 1)" stops at the parenthesis.
        if (!root || _tooBig || _i != _s.size()) return std::nullopt;
        return root;
    }

  private:
    // Counts calls, not parentheses: one pair costs nine levels (Ternary, Binary for levels 0 to
    // 6, Unary), so about six nested pairs fit.
    static constexpr int kMaxDepth = 64;  // a hostile header can't exhaust the stack
    static constexpr size_t kMaxNodes = 256;

    void Skip() {
        while (_i < _s.size() && (_s[_i] == ' ' || _s[_i] == '\t' || _s[_i] == '\n')) ++_i;
    }
    // Skips blanks even when the token doesn't match; otherwise the position stays put, so callers
    // can try one token after another.
    bool Eat(std::string_view tok) {
        Skip();
        if (_s.substr(_i, tok.size()) != tok) return false;
        _i += tok.size();
        return true;
    }
    int Add(Node::Op op, int a = -1, int b = -1, int c = -1, unsigned long value = 0) {
        // A chain "1+1+1..." nests as deep as it is long: bounded, so evaluating can't run
        // out of stack. Real rules have a few dozen nodes.
        if (_nodes.size() >= kMaxNodes) {
            _tooBig = true;
            // Only a placeholder that lets the parse run on; ParseAll throws the tree away.
            return 0;
        }
        _nodes.push_back(Node{op, value, a, b, c});
        return static_cast<int>(_nodes.size()) - 1;
    }
    std::optional<int> Ternary(int depth) {
        if (depth > kMaxDepth) return std::nullopt;
        auto cond = Binary(0, depth + 1);
        if (!cond) return std::nullopt;
        if (!Eat("?")) return cond;
        auto yes = Ternary(depth + 1);
        if (!yes || !Eat(":")) return std::nullopt;
        // Recursing for the else branch makes chains group to the right: "n==1 ? 0 : n==2 ? 1 : 2"
        // becomes If(n==1, 0, If(n==2, 1, 2)).
        auto no = Ternary(depth + 1);
        if (!no) return std::nullopt;
        return Add(Node::Op::If, *cond, *yes, *no);
    }
    // Binary operators by precedence level, lowest first.
    std::optional<int> Binary(int level, int depth) {
        struct Tok {
            std::string_view text;
            Node::Op op;
        };
        static const std::vector<std::vector<Tok>> kLevels = {
            {{"||", Node::Op::Or}},
            {{"&&", Node::Op::And}},
            {{"==", Node::Op::Eq}, {"!=", Node::Op::Ne}},
            {{"<=", Node::Op::Le}, {">=", Node::Op::Ge}, {"<", Node::Op::Lt}, {">", Node::Op::Gt}},
            {{"+", Node::Op::Add}, {"-", Node::Op::Sub}},
            {{"*", Node::Op::Mul}, {"/", Node::Op::Div}, {"%", Node::Op::Mod}},
        };
        if (depth > kMaxDepth) return std::nullopt;
        // Past the last of the six levels only a single operand is left. Because operands come
        // from the next level up, "n%10==1" groups as (n%10)==1.
        if (level == static_cast<int>(kLevels.size())) return Unary(depth + 1);
        auto left = Binary(level + 1, depth + 1);
        if (!left) return std::nullopt;
        for (;;) {
            const Tok* found = nullptr;
            for (const Tok& t : kLevels[level]) {
                // "!=" is not "!" and "<=" is not "<": the longer tokens come first.
                if (Eat(t.text)) {
                    found = &t;
                    break;
                }
            }
            if (!found) return left;
            auto right = Binary(level + 1, depth + 1);
            if (!right) return std::nullopt;
            // The result becomes the left operand of the next round, so equal operators group to
            // the left: "5-2-1" is (5-2)-1 = 2, not 5-(2-1) = 4.
            left = Add(found->op, *left, *right);
        }
    }
    std::optional<int> Unary(int depth) {
        if (depth > kMaxDepth) return std::nullopt;
        Skip();
        if (_s.substr(_i, 2) != "!=" && Eat("!")) {
            // The operand is another Unary, so "!" binds tighter than the binary operators:
            // "!n%10" is (!n)%10.
            auto inner = Unary(depth + 1);
            if (!inner) return std::nullopt;
            return Add(Node::Op::Not, *inner);
        }
        if (Eat("(")) {
            auto inner = Ternary(depth + 1);
            if (!inner || !Eat(")")) return std::nullopt;
            return inner;
        }
        if (Eat("n")) return Add(Node::Op::N);
        Skip();
        if (_i < _s.size() && _s[_i] >= '0' && _s[_i] <= '9') {
            unsigned long v = 0;
            while (_i < _s.size() && _s[_i] >= '0' && _s[_i] <= '9') {
                // Tested before multiplying: v is at most 100000000 here, so the result is at most
                // 1000000009 and fits even a 32-bit unsigned long.
                if (v > 100000000ul) return std::nullopt;  // no rule needs such numbers
                v = v * 10 + static_cast<unsigned long>(_s[_i++] - '0');
            }
            return Add(Node::Op::Num, -1, -1, -1, v);
        }
        return std::nullopt;
    }

    std::string_view _s;
    size_t _i = 0;
    bool _tooBig = false;
    std::vector<Node>& _nodes;
};

// Computes the subtree at `at` for the number `n`. Arithmetic is unsigned, as in C: "n-1" for n =
// 0 wraps to the largest value instead of giving -1. Comparisons give 0 or 1, so a rule such as "n
// != 1" is itself a form index.
unsigned long Eval(const std::vector<Node>& nodes, int at, unsigned long n) {
    const Node& x = nodes[static_cast<size_t>(at)];
    // Lambdas, so an operand is evaluated only when its case asks for it; &&, || and ?: skip the
    // side they don't need.
    auto A = [&] { return Eval(nodes, x.a, n); };
    auto B = [&] { return Eval(nodes, x.b, n); };
    switch (x.op) {
        case Node::Op::Num:
            return x.value;
        case Node::Op::N:
            return n;
        case Node::Op::Not:
            return !A();
        case Node::Op::Mul:
            return A() * B();
        case Node::Op::Div: {
            const unsigned long d = B();
            return d == 0 ? 0 : A() / d;  // a broken rule picks a form, it doesn't crash
        }
        case Node::Op::Mod: {
            const unsigned long d = B();
            return d == 0 ? 0 : A() % d;
        }
        case Node::Op::Add:
            return A() + B();
        case Node::Op::Sub:
            return A() - B();
        case Node::Op::Lt:
            return A() < B();
        case Node::Op::Gt:
            return A() > B();
        case Node::Op::Le:
            return A() <= B();
        case Node::Op::Ge:
            return A() >= B();
        case Node::Op::Eq:
            return A() == B();
        case Node::Op::Ne:
            return A() != B();
        case Node::Op::And:
            return A() && B();
        case Node::Op::Or:
            return A() || B();
        case Node::Op::If:
            return A() ? B() : Eval(nodes, x.c, n);
    }
    return 0;
}

// The value of `key` ("nplurals", "plural") in a Plural-Forms header line.
std::optional<std::string_view> HeaderValue(std::string_view line, std::string_view key) {
    size_t at = 0;
    while ((at = line.find(key, at)) != std::string_view::npos) {
        size_t i = at + key.size();
        while (i < line.size() && line[i] == ' ') ++i;
        // The key must begin a word: searching "plural" in "nplurals=2; plural=n != 1;" first hits
        // inside "nplurals", where the preceding 'n' rules it out, then finds the real one and
        // returns "n != 1".
        const bool starts =
            at == 0 || line[at - 1] == ' ' || line[at - 1] == ';' || line[at - 1] == ':';
        if (starts && i < line.size() && line[i] == '=') {
            const size_t end = line.find(';', i + 1);
            return line.substr(i + 1, end == std::string_view::npos ? end : end - i - 1);
        }
        at = i;
    }
    return std::nullopt;
}

}  // namespace

// `root` indexes `nodes`. `count` is the header's nplurals, held to 1 to 16 by Parse; PluralIndex
// checks results against it.
struct Catalogue::Rule {
    std::vector<Node> nodes;
    int root = 0;
    unsigned long count = 2;
};

// These are defaulted here, where Rule is complete: destroying the unique_ptr<Rule> needs its full
// definition.
Catalogue::Catalogue() = default;
Catalogue::~Catalogue() = default;
Catalogue::Catalogue(Catalogue&&) noexcept = default;
Catalogue& Catalogue::operator=(Catalogue&&) noexcept = default;

bool Catalogue::Parse(std::string_view bytes, std::string* error) {
    *this = Catalogue();
    auto fail = [&](const std::string& why) {
        *this = Catalogue();
        if (error) *error = why;
        return false;
    };
    // Copied before anything is read, since the maps will hold views into _data; it must not
    // change while they are in use.
    _data.assign(bytes.begin(), bytes.end());
    const std::vector<char>& data = _data;
    auto word = [&](size_t at, bool swapped, uint32_t* out) {
        // Comparing `at` first keeps the subtraction from wrapping below zero. The memcpy allows
        // offsets that aren't aligned for a uint32_t.
        if (at > data.size() || data.size() - at < 4) return false;
        uint32_t v;
        std::memcpy(&v, data.data() + at, 4);
        *out = swapped ? Swap(v) : v;
        return true;
    };
    uint32_t magic = 0;
    if (!word(0, false, &magic)) return fail("too short for a message catalogue");
    if (magic != kMagic && magic != kMagicSwapped) return fail("not a message catalogue");
    const bool swapped = magic == kMagicSwapped;
    uint32_t revision = 0, count = 0, originals = 0, translations = 0;
    if (!word(4, swapped, &revision) || !word(8, swapped, &count) ||
        !word(12, swapped, &originals) || !word(16, swapped, &translations))
        return fail("truncated header");
    // Only the upper 16 bits, the major revision, must be zero: 0x00000001 passes, 0x00010000 is
    // refused.
    if ((revision >> 16) != 0) return fail("unknown revision " + std::to_string(revision >> 16));
    // An entry takes 8 bytes in each table, so an 80-byte file can't claim more than 10. This
    // bounds the loop below; `text` still checks each entry's position.
    if (count > data.size() / 8) return fail("more entries than the file holds");
    // Each entry is a length and an offset; the string must end with a NUL inside the file.
    auto text = [&](uint32_t table, uint32_t i, std::string_view* out) {
        uint32_t length = 0, offset = 0;
        const size_t at = static_cast<size_t>(table) + static_cast<size_t>(i) * 8;
        if (!word(at, swapped, &length) || !word(at + 4, swapped, &offset)) return false;
        // "<=" leaves room for the closing NUL: a string of length 5 at offset 100 needs a file of
        // at least 106 bytes.
        if (offset > data.size() || data.size() - offset <= length) return false;
        if (data[static_cast<size_t>(offset) + length] != '\0') return false;
        *out = std::string_view(data.data() + offset, length);
        return true;
    };
    std::string_view header;
    for (uint32_t i = 0; i < count; ++i) {
        std::string_view id, str;
        if (!text(originals, i, &id) || !text(translations, i, &str))
            return fail("entry " + std::to_string(i) + " lies outside the file");
        // The entry with the empty id carries the catalogue's header lines, not a translation; it
        // is read after the loop.
        if (id.empty()) {
            header = str;
            continue;
        }
        if (str.empty()) continue;  // untranslated: the source text shows
        // A context ("ctx\4id") is kept as it is: the game asks for none.
        const size_t nul = id.find('\0');
        // A NUL inside the id separates singular from plural. "file\0files" is stored under "file"
        // alone, with its forms still joined. For a repeated key, emplace keeps the first entry.
        if (nul == std::string_view::npos)
            _messages.emplace(id, str);
        else
            _plurals.emplace(id.substr(0, nul), str);
    }
    size_t at = 0;
    while (at < header.size()) {
        size_t end = header.find('\n', at);
        if (end == std::string_view::npos) end = header.size();
        const std::string_view line = header.substr(at, end - at);
        at = end + 1;
        // 13 is the length of "Plural-Forms:". Without such a line _rule stays null and
        // PluralIndex uses English's rule.
        if (line.substr(0, 13) != "Plural-Forms:") continue;
        const auto nplurals = HeaderValue(line, "nplurals");
        const auto plural = HeaderValue(line, "plural");
        if (!nplurals || !plural) return fail("Plural-Forms lacks nplurals or plural");
        auto rule = std::make_unique<Rule>();
        try {
            rule->count = std::stoul(std::string(*nplurals));
        } catch (const std::exception&) {
            return fail("Plural-Forms: nplurals is not a number");
        }
        // stoul accepts a minus sign and wraps, so "-1" arrives as a huge number and is refused
        // here.
        if (rule->count == 0 || rule->count > 16)
            return fail("Plural-Forms: nplurals out of range");
        RuleParser parser(*plural, rule->nodes);
        const auto root = parser.ParseAll();
        if (!root) return fail("Plural-Forms: the plural rule doesn't parse");
        rule->root = *root;
        _rule = std::move(rule);
    }
    return true;
}

bool Catalogue::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *this = Catalogue();
        if (error) *error = "can't read " + path;
        return false;
    }
    // The extra parentheses keep this from being read as a function declaration. `bytes` may end
    // with this call because Parse keeps its own copy.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(bytes, error);
}

std::string_view Catalogue::Get(std::string_view text) const {
    // Entries with plural forms live in _plurals, so Get doesn't find them.
    const auto it = _messages.find(text);
    return it == _messages.end() ? text : it->second;
}

unsigned long Catalogue::PluralIndex(unsigned long n) const {
    if (!_rule) return n == 1 ? 0 : 1;
    const unsigned long index = Eval(_rule->nodes, _rule->root, n);
    // A result outside the declared forms picks the first: with count 3, an index of 3 becomes 0.
    return index < _rule->count ? index : 0;
}

std::string_view Catalogue::GetPlural(std::string_view singular, std::string_view plural,
                                      unsigned long n) const {
    // Only the singular is the key; `plural` serves purely as the fallback text.
    const auto it = _plurals.find(singular);
    if (it == _plurals.end()) return n == 1 ? singular : plural;
    // The forms, NUL-separated; a catalogue with fewer forms than its rule names falls back.
    std::string_view forms = it->second;
    // Drops one form per step: for "a\0b\0c" and index 2, first "a\0" goes, then "b\0", leaving
    // "c".
    for (unsigned long index = PluralIndex(n); index > 0; --index) {
        const size_t nul = forms.find('\0');
        if (nul == std::string_view::npos) return n == 1 ? singular : plural;
        forms.remove_prefix(nul + 1);
    }
    const std::string_view form = forms.substr(0, forms.find('\0'));
    // A form left empty counts as untranslated, even when the entry's other forms are filled in.
    return form.empty() ? (n == 1 ? singular : plural) : form;
}

}  // namespace eng
