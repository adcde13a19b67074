// SVG path data parser and writer. Hot in big files: one pass, no allocation
// per number.
#include "hostapp/document/svg_path_data.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "hostapp/document/svg_limits.h"
#include "hostapp/document/svg_number.h"
#include "hostapp/document/svg_transform.h"

namespace doc {

// Error per unit radius of one cubic standing for a circular arc of this angle; arcTo multiplies
// it by the larger radius. A quarter turn gives about 5.5e-4, so 0.055 pt at radius 100, above
// kArcTolerance, while half that angle gives about 8.5e-6, or 0.00085 pt.
double arcCubicError(double angle) {
  const double s = std::sin(angle / 4), c = std::cos(angle / 4);
  return 4.0 / 27.0 * std::pow(s, 6) / (c * c);
}

namespace {

constexpr double kPi = std::numbers::pi;

// Parses one d attribute in a single run() call, building subpaths in paths_ while cur_, start_
// and the reflection sources carry pen state from one command to the next. The first error is kept
// in error_ and stops the parse.
class PathParser {
 public:
  PathParser(std::string_view d, double tolerance) : s_(d), tol_(tolerance) {}

  bool run(std::vector<Subpath>* out, std::string* error);

 private:
  bool fail(const char* what) {
    error_ = what;
    return false;
  }
  bool number(double* v);
  bool flag(bool* v);
  bool point(bool relative, Point* p);
  Subpath& open();
  void moveTo(Point p);
  void lineTo(Point p);
  void cubicTo(Point c1, Point c2, Point p);
  void arcTo(double rx, double ry, double rotation, bool large, bool sweep, Point p);
  void close();
  void finish();

  std::string_view s_;
  double tol_;
  std::size_t pos_ = 0;
  std::string error_;
  std::vector<Subpath> paths_;
  bool drawing_ = false;  // the last subpath of paths_ takes further segments
  // cur_ is the pen after the last segment; start_ is where the latest M put it, which Z returns
  // to.
  Point cur_, start_;
  Point lastC2_, lastQ_;  // reflection sources for S and T
};

// Comma and white space are skipped before each number, so "10,20", "10 20" and "10-20" all read
// as two numbers.
bool PathParser::number(double* v) {
  skipCommaWhite(s_, &pos_);
  switch (scanNumber(s_, &pos_, v)) {
    case NumberScan::Ok: return true;
    case NumberScan::None: return fail("a number expected");
    case NumberScan::Absurd: return fail("absurd number");
  }
  return false;
}

// One character only, so the compact "a5 5 0 1110 10" reads as flags 1 and 1 followed by 10.
bool PathParser::flag(bool* v) {
  skipCommaWhite(s_, &pos_);
  if (pos_ < s_.size() && (s_[pos_] == '0' || s_[pos_] == '1')) {
    *v = s_[pos_++] == '1';
    return true;
  }
  return fail("an arc flag (0 or 1) expected");
}

// Relative points add cur_, which only changes after a segment is added, so a C command's three
// points are all relative to the same start.
bool PathParser::point(bool relative, Point* p) {
  if (!number(&p->x) || !number(&p->y)) return false;
  if (relative) {
    p->x += cur_.x;
    p->y += cur_.y;
  }
  return true;
}

// A new subpath begins with an anchor at cur_ whose handles lie on it, so a segment after Z starts
// at the closed subpath's start without a fresh M.
Subpath& PathParser::open() {
  if (!drawing_) {
    // Drawing after Z goes on from the closed subpath's start.
    paths_.push_back({});
    // Room for the few anchors most subpaths have at once, rather than
    // growing one at a time; finish() trims it to size.
    paths_.back().anchors.reserve(8);
    paths_.back().anchors.push_back({cur_, cur_, cur_, true});
    drawing_ = true;
  }
  return paths_.back();
}

// Clearing drawing_ forces a new subpath even when one is open; a bare "M1 1 M2 2" leaves
// one-anchor subpaths that finish() drops.
void PathParser::moveTo(Point p) {
  drawing_ = false;
  cur_ = start_ = p;
  open();
}

void PathParser::lineTo(Point p) {
  open().anchors.push_back({p, p, p, true});
  cur_ = p;
}

// The first handle belongs to the previous anchor's out, the second to the new anchor's in.
void PathParser::cubicTo(Point c1, Point c2, Point p) {
  Subpath& sp = open();
  sp.anchors.back().out = c1;
  sp.anchors.push_back({p, c2, p, true});
  cur_ = p;
}

// For "M0 0 L10 0 L10 10 L0 0 Z" the last anchor repeats the first, so it is removed and its in
// handle kept on the first, leaving three anchors and no zero-length segment.
void PathParser::close() {
  if (drawing_) {
    Subpath& sp = paths_.back();
    sp.closed = true;
    if (sp.anchors.size() > 1 && sp.anchors.back().p == sp.anchors.front().p) {
      sp.anchors.front().in = sp.anchors.back().in;
      sp.anchors.pop_back();
    }
  }
  drawing_ = false;
  cur_ = start_;
}

// Endpoint to centre form as the SVG implementation notes give it, then one
// cubic per piece, with as many equal pieces as the tolerance needs.
void PathParser::arcTo(double rx, double ry, double rotation, bool large, bool sweep, Point p) {
  const Point p0 = cur_;
  // Endpoints that coincide draw nothing; zero radii below draw a straight line.
  if (p0 == p) return;  // draws nothing
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx == 0 || ry == 0) return lineTo(p);
  double cphi, sphi;
  cosSinDegrees(rotation, &cphi, &sphi);
  // Half the chord, rotated into the ellipse's own axes.
  const double dx2 = (p0.x - p.x) / 2, dy2 = (p0.y - p.y) / 2;
  const double x1 = cphi * dx2 + sphi * dy2, y1 = -sphi * dx2 + cphi * dy2;
  const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
  // Radii too small to reach the end point are scaled up until the ellipse just fits; num then
  // becomes about zero, and fmax keeps rounding from making it negative.
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double rx2 = rx * rx, ry2 = ry * ry;
  const double num = rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1, den = rx2 * y1 * y1 + ry2 * x1 * x1;
  double coef = den > 0 ? std::sqrt(std::fmax(0.0, num / den)) : 0;
  // Of the two possible centres, this sign picks the one the large-arc and sweep flags ask for.
  if (large == sweep) coef = -coef;
  const double cxp = coef * rx * y1 / ry, cyp = -coef * ry * x1 / rx;
  const double cx = cphi * cxp - sphi * cyp + (p0.x + p.x) / 2;
  const double cy = sphi * cxp + cphi * cyp + (p0.y + p.y) / 2;
  const double theta1 = std::atan2((y1 - cyp) / ry, (x1 - cxp) / rx);
  double dtheta = std::atan2((-y1 - cyp) / ry, (-x1 - cxp) / rx) - theta1;
  if (sweep && dtheta < 0) dtheta += 2 * kPi;
  if (!sweep && dtheta > 0) dtheta -= 2 * kPi;

  // At least one piece per quarter turn; the 1e-9 keeps an exact half turn at two pieces when
  // rounding pushes the quotient just past 2.
  int n = std::max(1, static_cast<int>(std::ceil(std::fabs(dtheta) / (kPi / 2) - 1e-9)));
  const double r = std::fmax(rx, ry);
  while (n < kMaxArcSegments && arcCubicError(std::fabs(dtheta) / n) * r > tol_) ++n;
  const double delta = dtheta / n;
  // Handle length per unit radius for a piece spanning delta.
  const double t = 4.0 / 3.0 * std::tan(delta / 4);
  auto map = [&](double ux, double uy) {
    return Point{cx + rx * cphi * ux - ry * sphi * uy, cy + rx * sphi * ux + ry * cphi * uy};
  };
  double a0 = theta1;
  for (int k = 0; k < n; ++k) {
    const double a1 = k + 1 == n ? theta1 + dtheta : theta1 + (k + 1) * delta;
    const double c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
    // The last piece ends exactly at p, so rounding in the angle leaves no gap before the next
    // segment.
    const Point end = k + 1 == n ? p : map(c1, s1);
    // Each handle lies along the tangent (-sin, cos) at its end of the piece, t away from it.
    cubicTo(map(c0 - t * s0, s0 + t * c0), map(c1 + t * s1, s1 - t * c1), end);
    a0 = a1;
  }
}

// Keeps, in order, only subpaths with at least two anchors, compacting paths_ in place.
void PathParser::finish() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < paths_.size(); ++i)
    if (paths_[i].anchors.size() >= 2) {
      // Exact size: big documents hold ~10^5 of these.
      paths_[i].anchors.shrink_to_fit();
      if (kept != i) paths_[kept] = std::move(paths_[i]);
      ++kept;
    }
  paths_.resize(kept);
}

bool PathParser::run(std::vector<Subpath>* out, std::string* error) {
  char cmd = 0;
  char prev = 0;  // the previous command, upper case, for S and T
  skipWhite(s_, &pos_);
  while (pos_ < s_.size()) {
    const char c = s_[pos_];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (letter) {
      cmd = c;
      ++pos_;
    } else if (cmd == 0 || cmd == 'Z' || cmd == 'z') {
      fail(cmd == 0 ? "path data must start with M" : "a command expected");
      break;
    }
    // else: the same command again with the next set of numbers
    if (prev == 0 && cmd != 'M' && cmd != 'm') {
      fail("path data must start with M");
      break;
    }
    const bool rel = cmd >= 'a';
    // Subtracting 32 turns an ASCII lower-case letter into its upper case.
    const char up = static_cast<char>(rel ? cmd - 32 : cmd);
    bool ok = true;
    switch (up) {
      case 'M': {
        Point p;
        // The first m in the data is read as absolute, as SVG requires.
        ok = point(rel && prev != 0, &p);
        if (ok) moveTo(p);
        // Further coordinate pairs after M or m are line segments.
        cmd = rel ? 'l' : 'L';  // repeats of M are lines
        break;
      }
      case 'L': {
        Point p;
        if ((ok = point(rel, &p))) lineTo(p);
        break;
      }
      case 'H': {
        double x;
        if ((ok = number(&x))) lineTo({rel ? cur_.x + x : x, cur_.y});
        break;
      }
      case 'V': {
        double y;
        if ((ok = number(&y))) lineTo({cur_.x, rel ? cur_.y + y : y});
        break;
      }
      case 'C': {
        Point c1, c2, p;
        if ((ok = point(rel, &c1) && point(rel, &c2) && point(rel, &p))) {
          cubicTo(c1, c2, p);
          lastC2_ = c2;
        }
        break;
      }
      case 'S': {
        Point c2, p;
        if ((ok = point(rel, &c2) && point(rel, &p))) {
          // The first handle mirrors the last one only after C or S; otherwise it sits on cur_.
          const Point c1 = prev == 'C' || prev == 'S' ? Point{2 * cur_.x - lastC2_.x, 2 * cur_.y - lastC2_.y} : cur_;
          cubicTo(c1, c2, p);
          lastC2_ = c2;
        }
        break;
      }
      case 'Q':
      case 'T': {
        Point q, p;
        if (up == 'Q') {
          ok = point(rel, &q) && point(rel, &p);
        } else {
          ok = point(rel, &p);
          q = prev == 'Q' || prev == 'T' ? Point{2 * cur_.x - lastQ_.x, 2 * cur_.y - lastQ_.y} : cur_;
        }
        if (ok) {
          // The cubic through the same curve: handles two thirds of the way
          // to the quadratic's control point.
          const Point p0 = cur_;
          cubicTo({(p0.x + 2 * q.x) / 3, (p0.y + 2 * q.y) / 3}, {(p.x + 2 * q.x) / 3, (p.y + 2 * q.y) / 3}, p);
          lastQ_ = q;
        }
        break;
      }
      case 'A': {
        double rx, ry, rot;
        bool large, sweep;
        Point p;
        if ((ok = number(&rx) && number(&ry) && number(&rot) && flag(&large) && flag(&sweep) && point(rel, &p)))
          arcTo(rx, ry, rot, large, sweep, p);
        break;
      }
      case 'Z': close(); break;
      default: ok = fail("unknown command"); break;
    }
    if (!ok) break;
    // prev is the upper-case command, so relative and absolute forms reflect handles alike.
    prev = up;
    skipCommaWhite(s_, &pos_);
  }
  // Runs on errors too, so *out gets the subpaths read before the error even when false is
  // returned.
  finish();
  *out = std::move(paths_);
  if (error_.empty()) return true;
  const std::size_t at = std::min(pos_, s_.size());
  *error = error_ + " at offset " + std::to_string(at) + " of the path data";
  return false;
}

void appendPoint(std::string* out, Point p) {
  out->push_back(' ');
  appendNumber(out, p.x);
  out->push_back(' ');
  appendNumber(out, p.y);
}

}  // namespace

bool parsePathData(std::string_view d, double arcTolerance, std::vector<Subpath>* out, std::string* error) {
  PathParser parser(d, arcTolerance);
  return parser.run(out, error);
}

// Writes one subpath, separated by a space from whatever out already holds, so several subpaths
// can share one string.
void appendPathData(std::string* out, const Anchors& anchors, bool closed) {
  if (anchors.empty()) return;
  if (!out->empty()) out->push_back(' ');
  out->push_back('M');
  appendPoint(out, anchors.front().p);
  const std::size_t n = anchors.size();
  // A closed subpath has one segment more, from the last anchor back to the first: three anchors
  // give three segments, then Z.
  const std::size_t segments = closed ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const Anchor a = anchors[i];
    const Anchor b = anchors[(i + 1) % n];
    // A segment with both handles on their anchors is written as L, otherwise as C with both
    // handles.
    if (a.out == a.p && b.in == b.p) {
      out->append(" L");
    } else {
      out->append(" C");
      appendPoint(out, a.out);
      appendPoint(out, b.in);
    }
    appendPoint(out, b.p);
  }
  if (closed) out->append(" Z");
}

}  // namespace doc
