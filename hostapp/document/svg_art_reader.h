// Turns SVG elements into art: groups, paths and compound paths from every
// shape element, text, images and <use> copies, each with its transform
// baked into its coordinates and its style computed. An element that cannot
// be read is skipped with a warning; what it holds is skipped with it.
// Internal to the reader.
#pragma once

#include <pugixml.hpp>

#include <functional>
#include <list>
#include <unordered_map>

#include "hostapp/document/shapes.h"
#include "hostapp/document/svg_read_context.h"

namespace doc {

class ArtReader {
 public:
  explicit ArtReader(ReadContext* ctx) : ctx_(ctx) {}

  // The viewport percentages refer to, in user units: the root's until a
  // nested <svg> or a placed <symbol> sets its own for what it holds.
  void setViewport(double w, double h);

  // Reads n into *out. parentCtm maps the parent's user units to page points.
  void element(pugi::xml_node n, const ComputedStyle& parentStyle, const Affine& parentCtm, std::list<Art>* out,
               int depth);
  // Reads the children of a layer's group g, as clipped when g clips or masks.
  void layerContents(pugi::xml_node g, const ComputedStyle& style, const Affine& ctm, std::list<Art>* out);
  // Reads each child of n.
  void children(pugi::xml_node n, const ComputedStyle& style, const Affine& ctm, std::list<Art>* out, int depth);
  // n's own style over parent's; answers 0 (after a warning) when n must be skipped.
  bool cascade(pugi::xml_node n, std::string_view tag, const ComputedStyle& parent, ComputedStyle* out);
  // n's transform after parent's; answers 0 (after a warning) when malformed.
  bool placement(pugi::xml_node n, const Affine& parentCtm, Affine* ctm);
  // Whether the elements that <use> copies add, each copy counted every
  // time it is drawn, stay within kMaxElements; else tooMany() says so. The
  // file's own elements are not bounded: they cost what the file does. A
  // file that multiplies beyond it is refused at once, not after reading a
  // million elements: each element is walked once.
  bool expandsWithinLimits(pugi::xml_node root);
  // Once the copies add more than kMaxElements elements or kMaxAnchors
  // anchors: the one line saying so; nothing more is read. Empty until then.
  const std::string& tooMany() const { return tooMany_; }
  // Paths and compound paths read so far under a clip-path or a mask: the
  // model keeps them whole, so they are cut whole. Settable to forget a read.

 private:
  // Runs read, which adds to *out what n draws, counting it when n clips or masks.
  void clipping(pugi::xml_node n, std::list<Art>* out, const std::function<void()>& read);
  void readElement(pugi::xml_node n, std::string_view tag, const ComputedStyle& parentStyle,
                   const Affine& parentCtm, std::list<Art>* out, int depth);
  bool path(pugi::xml_node n, const ComputedStyle& style, const Affine& ctm, Art* art);
  bool shape(pugi::xml_node n, std::string_view tag, const ComputedStyle& style, const Affine& ctm, Art* art);
  bool text(pugi::xml_node n, const ComputedStyle& style, const Affine& ctm, Art* art);
  bool image(pugi::xml_node n, const Affine& ctm, Art* art);
  void use(pugi::xml_node n, const ComputedStyle& style, const Affine& ctm, std::list<Art>* out, int depth);
  // Subpaths already in page points to a path or compound path.
  bool outline(pugi::xml_node n, std::vector<Subpath> subpaths, const ComputedStyle& style, const Affine& ctm,
               Art* art);
  bool length(pugi::xml_node n, const char* name, double percentBase, double fallback, double* out);
  // Runs read with (w, h) as the viewport, then restores the one before.
  void within(double w, double h, const std::function<void()>& read);
  // A nested <svg>: its place, size and viewBox over what it holds. Answers
  // 0 when it shows nothing (no size, or a broken one, with a warning).
  bool viewport(pugi::xml_node n, const ComputedStyle& style, const Affine& ctm, Art* group, int depth);
  // The style art drawn so gets: the one the art read before it has when
  // equal, so that the paths of a drawing share the few styles it has.
  const SharedStyle& share(const PathStyle& style);

  // What n's children expand to; each count at most kMaxElements + 1.
  struct Expansion {
    long elements = 0;  // drawn, the file's own and copies alike
    long copies = 0;    // of those, drawn by <use> copies
  };
  Expansion expansionOf(pugi::xml_node n, int depth);
  // Counts what a <use> copy adds toward the expansion limits (the file's
  // own elements are free); answers 0 once past one.
  bool spend(long elements, long anchors);

  ReadContext* ctx_;
  double viewportW_ = 0, viewportH_ = 0;  // user units that 100 % stands for
  // A <use> of an <svg> gives that <svg> its own width and height.
  struct SizedBy {
    pugi::xml_node svg;          // the <svg> being placed; empty when none
    const char* width = "";      // the <use>'s, as written; empty = the <svg>'s own
    const char* height = "";
  } sizedBy_;
  int useDepth_ = 0;
  long elements_ = 0;  // elements <use> copies added so far, each copy counted again
  long anchors_ = 0;   // anchors of the paths those copies made
  std::unordered_map<const void*, Expansion> expansions_;  // by element: what its children expand to; 0 while counting
  std::string tooMany_;
  SharedStyle lastStyle_;  // the style share() gave last
};

}  // namespace doc
