// Reading and writing paints through SVG colours plus the project's
// attributes. Only elements that carry an attribute of the project's
// namespace get here, so the string building below stays off the hot path.
#include "hostapp/document/svg_project_paint.h"

#include "hostapp/document/svg_color.h"
#include "hostapp/document/svg_names.h"
#include "hostapp/document/svg_number.h"

namespace doc {

namespace {

// Numbers in 0..1, exactly `count` of them.
bool unitValues(const char* text, std::size_t count, double* out) {
  std::vector<double> v;
  if (!parseNumberList(text, &v) || v.size() != count) return false;
  for (double x : v)
    if (!(x >= 0 && x <= 1)) return false;
  for (std::size_t i = 0; i < count; ++i) out[i] = v[i];
  return true;
}

// Builds prefix + prop + "-" + local, so the prefix "orvanta:" and prop "fill" give
// "orvanta:fill-" followed by local.
std::string attrName(const std::string& prefix, const char* prop, const char* local) {
  return prefix + prop + "-" + local;
}

// Joins the numbers with single spaces through appendNumber; an empty list gives an empty string.
std::string joined(std::initializer_list<double> values) {
  std::string s;
  for (double v : values) {
    if (!s.empty()) s += ' ';
    appendNumber(&s, v);
  }
  return s;
}

}  // namespace

bool readProjectPaint(pugi::xml_node n, const std::string& orvPrefix, const char* prop, bool* on, Paint* paint,
                      std::vector<std::string>* problems) {
  // Set only by set(), so the answer is 1 exactly when at least one attribute was valid and
  // replaced *paint.
  bool applied = false;
  auto bad = [&](const std::string& name, const char* value, const char* expected) {
    problems->push_back(name + "=\"" + value + "\" is not " + expected + "; ignored");
  };
  // Each valid attribute overwrites the one before, so when several are present the last checked
  // wins, in the order rgb, gray, cmyk, kind, custom: a valid rgb and a valid cmyk together leave
  // the cmyk paint.
  auto set = [&](const Paint& p) {
    *on = true;
    *paint = p;
    applied = true;
  };
  const std::string rgbName = attrName(orvPrefix, prop, orv::kRgb);
  if (pugi::xml_attribute a = n.attribute(rgbName.c_str())) {
    double v[3];
    if (unitValues(a.value(), 3, v)) set(rgb(v[0], v[1], v[2]));
    else bad(rgbName, a.value(), "three numbers 0..1");
  }
  const std::string grayName = attrName(orvPrefix, prop, orv::kGray);
  if (pugi::xml_attribute a = n.attribute(grayName.c_str())) {
    double v;
    if (unitValues(a.value(), 1, &v)) set(gray(v));
    else bad(grayName, a.value(), "a number 0..1");
  }
  const std::string cmykName = attrName(orvPrefix, prop, orv::kCmyk);
  if (pugi::xml_attribute a = n.attribute(cmykName.c_str())) {
    double v[4];
    if (unitValues(a.value(), 4, v)) set(cmyk(v[0], v[1], v[2], v[3]));
    else bad(cmykName, a.value(), "four numbers 0..1");
  }
  const std::string kindName = attrName(orvPrefix, prop, orv::kPaintKind);
  if (pugi::xml_attribute a = n.attribute(kindName.c_str())) {
    const std::string_view v = a.value();
    if (v == "pattern") set(pattern());
    else if (v == "gradient") set(gradient());
    else bad(kindName, a.value(), "\"pattern\" or \"gradient\"");
  }
  const std::string customName = attrName(orvPrefix, prop, orv::kCustom);
  if (pugi::xml_attribute a = n.attribute(customName.c_str())) {
    const std::string kName = attrName(orvPrefix, prop, orv::kCustomKind);
    const std::string vName = attrName(orvPrefix, prop, orv::kCustomValues);
    const std::string tName = attrName(orvPrefix, prop, orv::kTint);
    // With no kind attribute the custom colour is taken as cmyk; a missing values attribute reads
    // as an empty list, which fails the count check and is reported.
    const std::string_view kind = n.attribute(kName.c_str()).as_string("cmyk");
    const char* values = n.attribute(vName.c_str()).as_string("");
    // Stays 0 when there is no tint attribute, matching writePaint, which leaves a zero tint out.
    double tint = 0;
    bool ok = true;
    // A bad tint does not stop the values check, so both problems are reported before the custom
    // paint is dropped.
    if (pugi::xml_attribute t = n.attribute(tName.c_str()); t && !unitValues(t.value(), 1, &tint)) {
      bad(tName, t.value(), "a number 0..1");
      ok = false;
    }
    double v[4] = {0, 0, 0, 0};
    if (kind == "cmyk") {
      if (!unitValues(values, 4, v)) {
        bad(vName, values, "four numbers 0..1");
        ok = false;
      }
      if (ok) set(customCmyk(a.value(), {v[0], v[1], v[2], v[3]}, tint));
    } else if (kind == "rgb") {
      if (!unitValues(values, 3, v)) {
        bad(vName, values, "three numbers 0..1");
        ok = false;
      }
      if (ok) set(customRgb(a.value(), {v[0], v[1], v[2]}, tint));
    } else {
      bad(kName, n.attribute(kName.c_str()).value(), "\"cmyk\" or \"rgb\"");
    }
  }
  return applied;
}

void writePaint(pugi::xml_node n, const char* prop, bool on, const Paint& paint) {
  // An off paint writes only the SVG "none", with no project attributes.
  if (!on) {
    n.append_attribute(prop) = "none";
    return;
  }
  // The SVG attribute always holds the displayed colour as hex, so a viewer that ignores the
  // project's attributes still shows something close.
  const Rgb shown = displayRgb(paint);
  n.append_attribute(prop) = hexColor(shown).c_str();
  // The prefix is fixed here, while reading takes whatever prefix the file binds to the project's
  // namespace.
  const std::string prefix = std::string("orvanta:") + prop + "-";
  auto attr = [&](const char* local, const std::string& value) {
    n.append_attribute((prefix + local).c_str()) = value.c_str();
  };
  switch (paint.kind) {
    case PaintKind::None: break;
    case PaintKind::ThreeColor:
      // An RGB colour that hexColor writes exactly needs no extra attribute: reading the SVG
      // colour back gives the same values.
      if (!hexIsExact(paint.rgb)) attr(orv::kRgb, joined({paint.rgb.r, paint.rgb.g, paint.rgb.b}));
      break;
    case PaintKind::Gray: attr(orv::kGray, joined({paint.gray})); break;
    case PaintKind::FourColor: attr(orv::kCmyk, joined({paint.cmyk.c, paint.cmyk.m, paint.cmyk.y, paint.cmyk.k})); break;
    case PaintKind::Pattern: attr(orv::kPaintKind, "pattern"); break;
    case PaintKind::Gradient: attr(orv::kPaintKind, "gradient"); break;
    case PaintKind::Custom: {
      const CustomColor& c = paint.custom;
      attr(orv::kCustom, c.name);
      if (c.kind == CustomKind::FourColor) {
        attr(orv::kCustomKind, "cmyk");
        // The values come from paint.cmyk or paint.rgb, not from the CustomColor, as
        // readProjectPaint passes them to customCmyk or customRgb.
        attr(orv::kCustomValues, joined({paint.cmyk.c, paint.cmyk.m, paint.cmyk.y, paint.cmyk.k}));
      } else {
        attr(orv::kCustomKind, "rgb");
        attr(orv::kCustomValues, joined({paint.rgb.r, paint.rgb.g, paint.rgb.b}));
      }
      // A zero tint is left out; reading treats a missing tint as 0, so the paint reads back the
      // same.
      if (paint.tint != 0) attr(orv::kTint, joined({paint.tint}));
      break;
    }
  }
}

}  // namespace doc
