// The rules of <style> sheets and which of them an element matches. Selectors
// are those editors and exporters write: type, .class, #id, *, attribute
// tests ([a], [a=v], [a~=v], [a|=v], [a^=v], [a$=v], [a*=v], with an "i"
// flag), the structural pseudo-classes (:first-child, :last-child,
// :only-child, the -of-type forms, :nth-child() and the like, :root,
// :empty), joined by descendant, child (>), next-sibling (+) and
// subsequent-sibling (~) combinators. Pseudo-classes of user action
// (:hover, :focus, ...) and pseudo-elements never match a drawing. Any
// other selector leaves its rule out, and the sheet keeps the first such
// selector for one warning. @-rules (@media, @import, ...) are skipped.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hostapp/document/svg_style.h"

namespace doc {

// An element's SVG tag without prefix (svgPrefix: the one SVG elements carry
// in this file, empty when SVG is the default namespace); empty for an
// element of another namespace.
std::string_view svgTag(pugi::xml_node n, std::string_view svgPrefix);

class Stylesheet {
 public:
  // Adds the rules of one <style> element's text.
  void add(std::string_view css);
  bool empty() const { return rules_.empty(); }
  // The first selector not understood so far, and how many there were.
  const std::string& firstNotUnderstood() const { return firstNotUnderstood_; }
  std::size_t notUnderstood() const { return notUnderstood_; }
  // Declarations of the rules matching element n (tag: its SVG tag without
  // prefix; svgPrefix: the prefix SVG elements carry in this file, if any),
  // least specific first (equal specificity: sheet order), important ones
  // among them; they view the sheet's own text.
  std::vector<Declaration> matching(pugi::xml_node n, std::string_view tag, std::string_view svgPrefix) const;

  struct Attribute {
    std::string name;
    char op = 0;             // 0: present; '=', '~' (word), '|' (dash prefix), '^', '$', '*'
    std::string value;
    bool anyCase = false;    // the "i" flag
  };
  struct Pseudo {
    enum Kind { NthChild, NthLastChild, NthOfType, NthLastOfType, Root, Empty, Never } kind = Never;
    long a = 0, b = 1;       // matches the positions a*n + b (n = 0, 1, ...), counted from 1
  };
  // One compound selector: everything it asks of one element.
  struct Compound {
    std::string tag;                   // empty = any
    std::string id;                    // empty = any
    std::vector<std::string> classes;  // all must be present
    std::vector<Attribute> attributes;
    std::vector<Pseudo> pseudos;
  };

 private:
  struct Rule {
    std::vector<Compound> compounds;  // left to right
    std::string combinators;          // between compounds: ' ', '>', '+' or '~'
    int specificity = 0;              // ids * 10000 + (classes, attributes, pseudo-classes) * 100 + tags
    std::size_t block = 0;            // index into blocks_
  };
  // Whether compounds[0..k] of r match with compounds[k] on n; *budget
  // counts down the compounds tried, so that a hostile sheet over a deep or
  // wide tree costs a bounded time (then it does not match).
  bool matches(const Rule& r, std::size_t k, pugi::xml_node n, std::string_view svgPrefix, int* budget) const;

  std::vector<Rule> rules_;  // sheet order
  struct Owned {
    std::string name, value;
    bool important = false;
  };
  std::vector<std::vector<Owned>> blocks_;  // declarations of each rule block
  std::string firstNotUnderstood_;
  std::size_t notUnderstood_ = 0;
};

}  // namespace doc
