// Style sheet rules: parsing the selectors once, matching each element
// against every rule from its rightmost compound leftward. Files with a
// sheet (exporters write one class per style) match ~10^5 elements against
// a few dozen rules; most rules fail on the element's own compound.
#include "hostapp/document/svg_stylesheet.h"

#include <algorithm>

#include "hostapp/ascii_case.h"
#include "hostapp/document/svg_number.h"
#include "hostapp/document/svg_style.h"

namespace doc {

namespace {

// Compounds one element may try for one rule before the rule is taken as
// not matching: far more than any real sheet over any real drawing needs.
constexpr int kMatchBudget = 4096;

using hostapp::asciiLower;

bool nameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool sameText(std::string_view a, std::string_view b, bool anyCase) {
  return anyCase ? hostapp::sameIgnoringCase(a, b) : a == b;
}

// Whether the white-space separated list holds the word.
bool hasWord(std::string_view list, std::string_view word, bool anyCase = false) {
  // Splits the list on SVG white space and compares each non-empty word in turn.
  for (std::size_t pos = 0; pos < list.size();) {
    while (pos < list.size() && isSvgWhite(list[pos])) ++pos;
    std::size_t end = pos;
    while (end < list.size() && !isSvgWhite(list[end])) ++end;
    // Only non-empty pieces are compared, so an empty word is never found.
    if (end > pos && sameText(list.substr(pos, end - pos), word, anyCase)) return true;
    pos = end;
  }
  return false;
}

bool attributeMatches(const Stylesheet::Attribute& t, pugi::xml_node n) {
  const pugi::xml_attribute a = n.attribute(t.name.c_str());
  // A missing attribute fails every operator, including a bare [name].
  if (!a) return false;
  const std::string_view v = a.value(), want = t.value;
  const bool i = t.anyCase;
  switch (t.op) {
    // op 0 stands for [name] with no operator: the attribute being present is enough.
    case 0: return true;
    case '=': return sameText(v, want, i);
    // [a~=""] never matches, as with the other substring operators below.
    case '~': return !want.empty() && hasWord(v, want, i);
    case '|':
      // [lang|=en] matches "en" and "en-US" but not "english".
      return sameText(v, want, i) ||
             (v.size() > want.size() && v[want.size()] == '-' && sameText(v.substr(0, want.size()), want, i));
    // For ^=, $= and *=, an empty wanted value matches nothing.
    case '^': return !want.empty() && v.size() >= want.size() && sameText(v.substr(0, want.size()), want, i);
    case '$':
      return !want.empty() && v.size() >= want.size() && sameText(v.substr(v.size() - want.size()), want, i);
    case '*':
      if (want.empty() || v.size() < want.size()) return false;
      // Tries every start offset of the wanted text within the value.
      for (std::size_t k = 0; k + want.size() <= v.size(); ++k)
        if (sameText(v.substr(k, want.size()), want, i)) return true;
      return false;
  }
  return false;
}

pugi::xml_node previousElement(pugi::xml_node n) {
  // Skips text, comments and other nodes that are not elements.
  for (n = n.previous_sibling(); n && n.type() != pugi::node_element; n = n.previous_sibling()) {}
  return n;
}

pugi::xml_node nextElement(pugi::xml_node n) {
  for (n = n.next_sibling(); n && n.type() != pugi::node_element; n = n.next_sibling()) {}
  return n;
}

// Whether position p (from 1) is a * k + b for some k >= 0.
bool nth(long a, long b, long p) {
  // With a of 0, only position b matches; :first-child is stored as 0n+1.
  if (a == 0) return p == b;
  const long d = p - b;
  // k = d / a must be whole and not negative. For 2n+1, position 5 gives d 4 and k 2, a match. For
  // -n+3, position 2 gives d -1 and k 1, a match, but position 4 gives k -1, no match.
  return d % a == 0 && d / a >= 0;
}

bool pseudoMatches(const Stylesheet::Pseudo& ps, pugi::xml_node n) {
  using P = Stylesheet::Pseudo;
  switch (ps.kind) {
    // Only the element whose parent is the document node is the root.
    case P::Root: return n.parent().type() == pugi::node_document;
    case P::Empty:
      // Element children, text and CDATA make an element non-empty; comments and processing
      // instructions do not.
      for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element || c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
          return false;
      return true;
    // Never fails every element. It stands for selectors that no element of a drawing can match.
    case P::Never: return false;
    default: break;
  }
  const bool ofType = ps.kind == P::NthOfType || ps.kind == P::NthLastOfType;
  const bool fromEnd = ps.kind == P::NthLastChild || ps.kind == P::NthLastOfType;
  // The root has no siblings, but is its own first child.
  long position = 1;
  if (n.parent().type() != pugi::node_document)
    for (pugi::xml_node s = fromEnd ? nextElement(n) : previousElement(n); s;
         s = fromEnd ? nextElement(s) : previousElement(s))
      position += !ofType || std::string_view(s.name()) == n.name();
  // :nth-last-child(2) on an element with one later sibling gives position 2, which matches 0n+2.
  return nth(ps.a, ps.b, position);
}

bool compoundMatches(const Stylesheet::Compound& c, pugi::xml_node n, std::string_view tag) {
  // An empty compound tag, from '*' or no type, matches any element. A type selector fails on
  // elements of other namespaces, whose tag is empty.
  if (!c.tag.empty() && c.tag != tag) return false;
  // An element without an id yields "", so any id selector fails on it.
  if (!c.id.empty() && c.id != n.attribute("id").value()) return false;
  if (!c.classes.empty()) {
    // Every class in the compound must appear in the class list, compared with exact case.
    const std::string_view classes = n.attribute("class").value();
    for (const std::string& k : c.classes)
      if (!hasWord(classes, k)) return false;
  }
  for (const Stylesheet::Attribute& a : c.attributes)
    if (!attributeMatches(a, n)) return false;
  for (const Stylesheet::Pseudo& p : c.pseudos)
    if (!pseudoMatches(p, n)) return false;
  return true;
}

// Reads selectors; every function answers 0 on what it does not understand.
class SelectorParser {
 public:
  // s_ is only a view, so the selector text must outlive the parser.
  explicit SelectorParser(std::string_view s) : s_(s) {}

  // The whole selector into compounds and combinators.
  bool run(std::vector<Stylesheet::Compound>* compounds, std::string* combinators, int* specificity) {
    // Compounds and combinators alternate, so n compounds are joined by n - 1 combinators.
    while (true) {
      Stylesheet::Compound c;
      if (!compound(&c, specificity)) return false;
      compounds->push_back(std::move(c));
      // before shows whether any white space followed the compound, which is what makes a
      // descendant combinator.
      const std::size_t before = pos_;
      white();
      if (pos_ == s_.size()) return true;
      char comb = ' ';
      if (s_[pos_] == '>' || s_[pos_] == '+' || s_[pos_] == '~') {
        comb = s_[pos_++];
        white();
      } else if (pos_ == before) {
        return false;  // something that is no part of a compound
      }
      // Plain white space between compounds is stored as ' ', the descendant combinator.
      combinators->push_back(comb);
    }
  }

 private:
  void white() {
    while (pos_ < s_.size() && isSvgWhite(s_[pos_])) ++pos_;
  }
  bool at(char c) const { return pos_ < s_.size() && s_[pos_] == c; }
  bool name(std::string* out) {
    const std::size_t start = pos_;
    while (pos_ < s_.size() && nameChar(s_[pos_])) ++pos_;
    // A name may not begin with a digit, so ".2x" fails.
    if (pos_ == start || (s_[start] >= '0' && s_[start] <= '9')) return false;
    *out = std::string(s_.substr(start, pos_ - start));
    return true;
  }

  bool compound(Stylesheet::Compound* c, int* specificity) {
    const std::size_t start = pos_;
    // '*' adds nothing to the specificity.
    if (at('*')) {
      ++pos_;
    } else if (pos_ < s_.size() && nameChar(s_[pos_])) {
      // A type name adds 1 to the specificity, a class, attribute or pseudo-class 100, and an id
      // 10000.
      if (!name(&c->tag)) return false;
      *specificity += 1;
    }
    while (pos_ < s_.size()) {
      const char k = s_[pos_];
      if (k == '.' || k == '#') {
        ++pos_;
        std::string n;
        if (k == '.') {
          if (!name(&n)) return false;
          c->classes.push_back(std::move(n));
          *specificity += 100;
        } else {
          // An id may begin with a digit in SVG, though not in CSS.
          const std::size_t from = pos_;
          while (pos_ < s_.size() && nameChar(s_[pos_])) ++pos_;
          if (pos_ == from) return false;
          n = std::string(s_.substr(from, pos_ - from));
          // "#a#b" gets a Pseudo whose kind is left at its default, so it matches nothing. "#a#a"
          // keeps the one id.
          if (!c->id.empty() && c->id != n) c->pseudos.push_back({});  // two ids: matches nothing
          c->id = std::move(n);
          *specificity += 10000;
        }
      } else if (k == '[') {
        ++pos_;
        if (!attribute(c)) return false;
        *specificity += 100;
      } else if (k == ':') {
        ++pos_;
        if (!pseudo(c, specificity)) return false;
      } else {
        break;
      }
    }
    // An empty compound fails, for example at a leading '>' or after a trailing "a >".
    return pos_ > start;
  }

  bool attribute(Stylesheet::Compound* c) {
    Stylesheet::Attribute a;
    white();
    if (!name(&a.name)) return false;
    white();
    if (!at(']')) {
      if (at('=')) {
        a.op = '=';
        ++pos_;
      } else if (pos_ + 1 < s_.size() && std::string_view("~|^$*").find(s_[pos_]) != std::string_view::npos &&
                 s_[pos_ + 1] == '=') {
        // The first character of a two-character operator becomes op, matching the cases in
        // attributeMatches.
        a.op = s_[pos_];
        pos_ += 2;
      } else {
        return false;
      }
      white();
      if (at('"') || at('\'')) {
        const char quote = s_[pos_++];
        const std::size_t end = s_.find(quote, pos_);
        if (end == std::string_view::npos) return false;
        a.value = std::string(s_.substr(pos_, end - pos_));
        // A quoted value that holds a backslash fails, so the selector is counted as not
        // understood.
        if (a.value.find('\\') != std::string::npos) return false;
        pos_ = end + 1;
      } else if (!name(&a.value)) {
        return false;
      }
      white();
      // The i flag compares the value ignoring case; s keeps the comparison exact.
      if (at('i') || at('I') || at('s') || at('S')) {
        a.anyCase = asciiLower(s_[pos_]) == 'i';
        ++pos_;
        white();
      }
    }
    if (!at(']')) return false;
    ++pos_;
    c->attributes.push_back(std::move(a));
    return true;
  }

  bool pseudo(Stylesheet::Compound* c, int* specificity) {
    using P = Stylesheet::Pseudo;
    // A second ':' marks a pseudo-element.
    const bool element = at(':');
    if (element) ++pos_;
    std::string n;
    if (!name(&n)) return false;
    // Pseudo names are compared ignoring letter case.
    for (char& ch : n) ch = asciiLower(ch);
    std::string_view argument;
    const bool call = at('(');
    if (call) {
      // The argument runs to the first ')' after the name.
      const std::size_t close = s_.find(')', pos_);
      if (close == std::string_view::npos) return false;
      argument = trimWhite(s_.substr(pos_ + 1, close - pos_ - 1));
      pos_ = close + 1;
    }
    // Pseudo-elements style generated boxes, never an element of the drawing.
    if (element || n == "before" || n == "after" || n == "first-line" || n == "first-letter") {
      // The compound then matches nothing, but the selector still counts as understood, and the
      // other selectors in its list are unaffected.
      c->pseudos.push_back({});
      return true;
    }
    *specificity += 100;
    static const struct {
      std::string_view name;
      P::Kind kind;
      long a, b;
    } kFixed[] = {{"first-child", P::NthChild, 0, 1},    {"last-child", P::NthLastChild, 0, 1},
                  {"first-of-type", P::NthOfType, 0, 1}, {"last-of-type", P::NthLastOfType, 0, 1},
                  {"root", P::Root, 0, 1},               {"empty", P::Empty, 0, 1}};
    // A fixed name written with an argument, such as :first-child(2), finds no entry and ends as
    // not understood.
    if (!call)
      for (const auto& f : kFixed)
        if (n == f.name) {
          c->pseudos.push_back({f.kind, f.a, f.b});
          return true;
        }
    if (!call && (n == "only-child" || n == "only-of-type")) {
      const bool ofType = n == "only-of-type";
      // only-child is first-child and last-child together. It adds 100 once, not twice.
      c->pseudos.push_back({ofType ? P::NthOfType : P::NthChild, 0, 1});
      c->pseudos.push_back({ofType ? P::NthLastOfType : P::NthLastChild, 0, 1});
      return true;
    }
    static const struct {
      std::string_view name;
      P::Kind kind;
    } kNth[] = {{"nth-child", P::NthChild},
                {"nth-last-child", P::NthLastChild},
                {"nth-of-type", P::NthOfType},
                {"nth-last-of-type", P::NthLastOfType}};
    for (const auto& f : kNth)
      if (call && n == f.name) {
        P p{f.kind};
        // A malformed argument fails the whole selector.
        if (!anPlusB(argument, &p.a, &p.b)) return false;
        c->pseudos.push_back(p);
        return true;
      }
    // States of a user's pointer or keyboard: a drawing is in none of them.
    static constexpr std::string_view kNever[] = {"hover", "active", "focus", "focus-within", "focus-visible",
                                                  "visited", "target"};
    // These states are understood but never match.
    if (!call && std::find(std::begin(kNever), std::end(kNever), n) != std::end(kNever)) {
      c->pseudos.push_back({});
      return true;
    }
    // Any other pseudo-class, for example :not(), makes the selector not understood.
    return false;
  }

  // "odd", "even", "3", "2n+1", "-n + 3", "n".
  static bool anPlusB(std::string_view v, long* a, long* b) {
    std::string t;
    for (char ch : v)
      if (!isSvgWhite(ch)) t += asciiLower(ch);
    if (t == "odd" || t == "even") {
      *a = 2;
      *b = t == "odd" ? 1 : 0;
      return true;
    }
    auto integer = [](std::string_view d, long* out) {
      // At most 9 digits are allowed, so x stays below 10^9 and fits a long.
      if (d.empty() || d.size() > 9) return false;
      long x = 0;
      for (char ch : d) {
        if (ch < '0' || ch > '9') return false;
        x = x * 10 + (ch - '0');
      }
      *out = x;
      return true;
    };
    auto signedInteger = [&](std::string_view d, long* out) {
      const bool minus = !d.empty() && d[0] == '-';
      if (!d.empty() && (d[0] == '-' || d[0] == '+')) d.remove_prefix(1);
      if (!integer(d, out)) return false;
      if (minus) *out = -*out;
      return true;
    };
    // "2n+1" splits into the coefficient "2" and the rest "+1".
    const std::size_t nPos = t.find('n');
    if (nPos == std::string::npos) {
      *a = 0;
      // With no n, the text is a plain integer b with a = 0; for example, "3" gives 0n+3.
      return signedInteger(t, b);
    }
    const std::string_view coefficient = std::string_view(t).substr(0, nPos), rest = std::string_view(t).substr(nPos + 1);
    // "n" and "+n" give a = 1, and "-n" gives a = -1.
    if (coefficient.empty() || coefficient == "+") *a = 1;
    else if (coefficient == "-") *a = -1;
    else if (!signedInteger(coefficient, a)) return false;
    if (rest.empty()) {
      *b = 0;
      return true;
    }
    // After n, only a sign followed by digits may come, so "2n3" fails.
    if (rest[0] != '+' && rest[0] != '-') return false;
    return signedInteger(rest, b);
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

}  // namespace

// A name without a prefix is returned whole. A prefixed name is returned without its prefix only
// when the prefix is the file's SVG prefix; otherwise the result is empty.
std::string_view svgTag(pugi::xml_node n, std::string_view svgPrefix) {
  const std::string_view name = n.name();
  const std::size_t colon = name.find(':');
  if (colon == std::string_view::npos) return name;
  if (!svgPrefix.empty() && name.substr(0, colon) == svgPrefix) return name.substr(colon + 1);
  return {};
}

void Stylesheet::add(std::string_view cssIn) {
  // Comments out first; they may sit anywhere.
  std::string storage;
  // When comments are removed, s views storage, so each declaration is copied into owned strings
  // below before storage goes away.
  const std::string_view s = withoutComments(cssIn, &storage);
  std::size_t pos = 0;
  while (pos < s.size()) {
    while (pos < s.size() && isSvgWhite(s[pos])) ++pos;
    if (pos >= s.size()) break;
    const std::size_t open = s.find('{', pos);
    const std::size_t semi = s.find(';', pos);
    // An at-rule that ends in ';' before any '{', such as @import, is skipped whole.
    if (s[pos] == '@' && semi != std::string_view::npos && (open == std::string_view::npos || semi < open)) {
      pos = semi + 1;  // @import and the like
      continue;
    }
    // Text with no '{' left cannot hold a rule, so reading stops.
    if (open == std::string_view::npos) break;
    // The block's end, counting nested braces (@media holds rule blocks).
    std::size_t close = open + 1;
    int depth = 1;
    for (; close < s.size(); ++close) {
      if (s[close] == '{') ++depth;
      // For a block that is never closed, close stays at s.size() and the body runs to the end of
      // the text.
      if (s[close] == '}' && --depth == 0) break;
    }
    const std::string_view prelude = trimWhite(s.substr(pos, open - pos));
    const std::string_view body = s.substr(open + 1, std::min(close, s.size()) - open - 1);
    pos = close + 1;
    // At-rule blocks such as @media are skipped along with everything inside them, so rules nested
    // in them never apply.
    if (prelude.empty() || prelude[0] == '@') continue;
    std::vector<Owned> decls;
    for (const Declaration& d : splitDeclarations(body))
      decls.push_back({std::string(d.name), std::string(d.value), d.important});
    // One block is stored per rule set and shared, through r.block, by every selector in its list.
    blocks_.push_back(std::move(decls));
    // b may equal the size, so a trailing comma yields an empty selector, which is counted as not
    // understood.
    for (std::size_t b = 0; b <= prelude.size();) {
      std::size_t e = prelude.find(',', b);
      if (e == std::string_view::npos) e = prelude.size();
      const std::string_view sel = trimWhite(prelude.substr(b, e - b));
      b = e + 1;
      Rule r;
      if (sel.empty() || !SelectorParser(sel).run(&r.compounds, &r.combinators, &r.specificity)) {
        // Every selector that is not understood is counted, but only the first one's text is kept.
        if (notUnderstood_++ == 0) firstNotUnderstood_ = std::string(sel);
        continue;
      }
      r.block = blocks_.size() - 1;
      rules_.push_back(std::move(r));
    }
  }
}

bool Stylesheet::matches(const Rule& r, std::size_t k, pugi::xml_node n, std::string_view svgPrefix,
                         int* budget) const {
  // Each compound tried costs one unit of the budget. Once the budget is spent, every remaining
  // path returns false, which bounds the work for chains such as "a b c d" over a deep tree.
  if (--*budget < 0 || !compoundMatches(r.compounds[k], n, svgTag(n, svgPrefix))) return false;
  // k of 0 is the leftmost compound, so the whole chain has matched.
  if (k == 0) return true;
  auto element = [](pugi::xml_node p) { return p.type() == pugi::node_element; };
  switch (r.combinators[k - 1]) {
    // The parent must be an element, so the document node above the root ends the chain.
    case '>': return element(n.parent()) && matches(r, k - 1, n.parent(), svgPrefix, budget);
    case ' ':
      // A descendant combinator tries every ancestor element and goes on to the next one if the
      // compounds further left fail.
      for (pugi::xml_node p = n.parent(); element(p); p = p.parent())
        if (matches(r, k - 1, p, svgPrefix, budget)) return true;
      return false;
    case '+': {
      const pugi::xml_node p = previousElement(n);
      return p && matches(r, k - 1, p, svgPrefix, budget);
    }
    // The '~' combinator tries every earlier sibling element in turn.
    default:  // '~'
      for (pugi::xml_node p = previousElement(n); p; p = previousElement(p))
        if (matches(r, k - 1, p, svgPrefix, budget)) return true;
      return false;
  }
}

std::vector<Declaration> Stylesheet::matching(pugi::xml_node n, std::string_view tag,
                                             std::string_view svgPrefix) const {
  std::vector<const Rule*> hits;
  for (const Rule& r : rules_) {
    // The subject's compound first: most rules end there, and its tag is known.
    const std::size_t last = r.compounds.size() - 1;
    // This first test costs no budget and uses the tag the caller already has.
    if (!compoundMatches(r.compounds[last], n, tag)) continue;
    // Each rule gets a fresh budget for each element.
    int budget = kMatchBudget;
    if (last == 0 || matches(r, last, n, svgPrefix, &budget)) hits.push_back(&r);
  }
  // A stable sort keeps sheet order among equal specificities. Later entries in out therefore come
  // from more specific rules, or from later rules of equal specificity.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const Rule* a, const Rule* b) { return a->specificity < b->specificity; });
  std::vector<Declaration> out;
  for (const Rule* r : hits)
    for (const Owned& d : blocks_[r->block]) out.push_back({d.name, d.value, d.important});
  return out;
}

}  // namespace doc
