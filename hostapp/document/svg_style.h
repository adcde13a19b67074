// The presentation properties the host's path styles need, as CSS computes
// them for SVG: presentation attributes, then <style> sheet rules, then the
// style attribute, then the important declarations of the sheet and of the
// style attribute, each over what the parent passed down (the sheet's rules
// are svg_stylesheet's). Lengths stay in the element's own user units until
// toPathStyle() scales them to points.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hostapp/document/model.h"

namespace doc {

struct ComputedStyle {
  bool fill = true;                 // SVG's initial fill is black
  Paint fillPaint = rgb(0, 0, 0);
  bool fillCurrentColor = false;    // fillPaint follows `color` where used
  bool stroke = false;
  Paint strokePaint;
  bool strokeCurrentColor = false;
  Rgb color;                        // the `color` property, for currentColor
  bool colorTransparent = false;    // `color` is transparent: currentColor paints nothing
  double strokeWidth = 1;           // user units of the element using it
  std::vector<double> dash;         // user units; empty = solid
  double dashOffset = 0;            // user units
  LineCap cap = LineCap::Butt;
  LineJoin join = LineJoin::Miter;
  double miterLimit = 4;
  bool evenOdd = false;
  bool visible = true;              // visibility (inherited)
  bool markers = false;             // marker-start, -mid or -end names a <marker> (each inherited)
  bool markerStart = false, markerMid = false, markerEnd = false;
  bool displayNone = false;         // display (not inherited)
  bool overflowShown = false;       // overflow visible or auto (not inherited); a viewport clips without it
};

// What url(#id) in a paint or a marker property points at.
enum class PaintTarget { Gradient, Pattern, Marker, Missing, NotAPaint };

struct StyleContext {
  std::function<PaintTarget(std::string_view id)> resolve;  // url(#id) lookup
  double percentBase = 100;                                  // user units that 100 % of a stroke length is
  double ptPerPx = 0.75;                                     // points per px in the file being read
};

enum class Applied {
  Ok,            // the value is in effect (or the property is not one of ours)
  Invalid,       // a malformed value; the property keeps what it had
  MissingRef,    // url() to nothing usable and no fallback: the element cannot be drawn
};

// One declaration onto *style; parent is what "inherit" copies from.
Applied applyProperty(ComputedStyle* style, const ComputedStyle& parent, std::string_view name,
                      std::string_view value, const StyleContext& ctx);
// Whether SVG lets this name be a presentation attribute we read.
bool isStyleProperty(std::string_view name);

struct Declaration {
  std::string_view name, value;  // trimmed
  bool important = false;        // the value ended in "!important", which is not part of it
};
// CSS text without its comments, as a browser reads it: a comment may stand
// anywhere but inside a quoted string, and one left open runs to the end.
// Where a comment parts two words it still parts them ("4/**/2" reads
// "4 2"). Answers css itself when it holds no comment, else *storage.
std::string_view withoutComments(std::string_view css, std::string* storage);

// Splits "a: b; c: d !important", comments removed, into declarations. A '!' followed by
// anything else stays in the value, which then reads as invalid.
std::vector<Declaration> splitDeclarations(std::string_view text);

// Resolves currentColor and scales lengths by `scale` (points per user unit
// of the element).
PathStyle toPathStyle(const ComputedStyle& s, double scale);

}  // namespace doc
