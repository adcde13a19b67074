// Conversions of paints and path styles, field by field. Reals cross as single
// precision, as the host's records hold them; a custom paint's name and
// definition stay in the session, the record holds only its handle.
#include "hostapp/suites/document/paint_record.h"

#include <algorithm>

namespace hostapp {
namespace {

AIReal real(double value) { return static_cast<AIReal>(value); }

// The record starts zeroed, so only the fields of the paint's kind are set and the rest stay 0.
// Pattern and gradient carry only their kind. A custom paint gets the session handle for its name
// and definition, made on first use, so two paints with the same colour share one handle.
AIPaint toRecord(const doc::Paint& paint, DocumentSession& session) {
  AIPaint record{};
  switch (paint.kind) {
    case doc::PaintKind::None: record.kind = kAINoPaint; break;
    case doc::PaintKind::Gray:
      record.kind = kAIGrayPaint;
      record.gray = real(paint.gray);
      break;
    case doc::PaintKind::FourColor:
      record.kind = kAIFourColorPaint;
      record.cyan = real(paint.cmyk.c), record.magenta = real(paint.cmyk.m);
      record.yellow = real(paint.cmyk.y), record.black = real(paint.cmyk.k);
      break;
    case doc::PaintKind::ThreeColor:
      record.kind = kAIThreeColorPaint;
      record.red = real(paint.rgb.r), record.green = real(paint.rgb.g), record.blue = real(paint.rgb.b);
      break;
    case doc::PaintKind::Custom:
      record.kind = kAICustomPaint;
      record.custom = session.customColor(paint);
      record.tint = real(paint.tint);
      break;
    case doc::PaintKind::Pattern: record.kind = kAIPatternPaint; break;
    case doc::PaintKind::Gradient: record.kind = kAIGradientPaint; break;
  }
  return record;
}

// Answers false, leaving *paint as it was, for a kind it does not know or for a custom handle the
// session never handed out. The path-style fromRecord turns that into kBadParameterErr.
bool fromRecord(const AIPaint& record, const DocumentSession& session, doc::Paint* paint) {
  switch (record.kind) {
    case kAINoPaint: *paint = doc::noPaint(); return true;
    case kAIGrayPaint: *paint = doc::gray(record.gray); return true;
    case kAIFourColorPaint: *paint = doc::cmyk(record.cyan, record.magenta, record.yellow, record.black); return true;
    case kAIThreeColorPaint: *paint = doc::rgb(record.red, record.green, record.blue); return true;
    case kAIPatternPaint: *paint = doc::pattern(); return true;
    case kAIGradientPaint: *paint = doc::gradient(); return true;
    case kAICustomPaint: {
      // The name and definition come from the session entry and only the tint from the record. A
      // FourColor entry gives a CMYK custom paint; any other kind gives RGB.
      const CustomColorEntry* entry = session.customColor(record.custom);
      if (entry == nullptr) return false;
      *paint = entry->custom.kind == doc::CustomKind::FourColor
                   ? doc::customCmyk(entry->custom.name, entry->cmyk, record.tint)
                   : doc::customRgb(entry->custom.name, entry->rgb, record.tint);
      return true;
    }
    default: return false;
  }
}

}  // namespace

AIPathStyle toRecord(const doc::PathStyle& style, DocumentSession& session) {
  AIPathStyle record{};
  record.filled = style.fill;
  // A side that is off is written as a no-paint record, whatever paint the style still holds for
  // it.
  record.fill = style.fill ? toRecord(style.fillPaint, session) : toRecord(doc::noPaint(), session);
  record.stroked = style.stroke;
  record.stroke = style.stroke ? toRecord(style.strokePaint, session) : toRecord(doc::noPaint(), session);
  record.strokeWidth = real(style.strokeWidth);
  // A style with more dashes than kAIMaxDashCount keeps only the first kAIMaxDashCount; dashCount
  // always says how many of dash[] are set.
  const size_t dashes = std::min(style.dash.size(), static_cast<size_t>(kAIMaxDashCount));
  record.dashCount = static_cast<int16_t>(dashes);
  for (size_t i = 0; i < dashes; ++i) record.dash[i] = real(style.dash[i]);
  record.dashOffset = real(style.dashOffset);
  // Butt is the fallback, so any cap other than Round or Square becomes kAIButtCap; joins work the
  // same way with Miter.
  record.cap = style.cap == doc::LineCap::Round ? kAIRoundCap : style.cap == doc::LineCap::Square ? kAISquareCap
                                                                                               : kAIButtCap;
  record.join = style.join == doc::LineJoin::Round ? kAIRoundJoin
                : style.join == doc::LineJoin::Bevel ? kAIBevelJoin
                                                     : kAIMiterJoin;
  record.miterLimit = real(style.miterLimit);
  record.evenOdd = style.evenOdd;
  return record;
}

// Every check works on the local copy out, so *style is written only once the whole record has
// passed.
HostErr fromRecord(const AIPathStyle& record, const DocumentSession& session, doc::PathStyle* style) {
  doc::PathStyle out;
  if (!fromRecord(record.fill, session, &out.fillPaint) || !fromRecord(record.stroke, session, &out.strokePaint)) {
    return kBadParameterErr;
  }
  // This has to pass before the dash assign below, which reads record.dash[0] up to
  // record.dash[dashCount - 1].
  if (record.dashCount < 0 || record.dashCount > kAIMaxDashCount) return kBadParameterErr;
  switch (record.cap) {
    case kAIButtCap: out.cap = doc::LineCap::Butt; break;
    case kAIRoundCap: out.cap = doc::LineCap::Round; break;
    case kAISquareCap: out.cap = doc::LineCap::Square; break;
    // Cap and join values outside the three known ones are refused rather than mapped to a
    // default.
    default: return kBadParameterErr;
  }
  switch (record.join) {
    case kAIMiterJoin: out.join = doc::LineJoin::Miter; break;
    case kAIRoundJoin: out.join = doc::LineJoin::Round; break;
    case kAIBevelJoin: out.join = doc::LineJoin::Bevel; break;
    default: return kBadParameterErr;
  }
  // The document keeps a side's paint only while the side is on, and "on"
  // with no paint is off.
  out.fill = record.filled && out.fillPaint.kind != doc::PaintKind::None;
  // For example, filled set with a fill of kind NoPaint gives fill false. A fill that is off is
  // stored as no paint, so its old colour does not survive.
  if (!out.fill) out.fillPaint = doc::noPaint();
  out.stroke = record.stroked && out.strokePaint.kind != doc::PaintKind::None;
  if (!out.stroke) out.strokePaint = doc::noPaint();
  out.strokeWidth = record.strokeWidth;
  out.dash.assign(record.dash, record.dash + record.dashCount);
  out.dashOffset = record.dashOffset;
  out.miterLimit = record.miterLimit;
  // Any nonzero evenOdd in the record counts as true.
  out.evenOdd = record.evenOdd != 0;
  *style = std::move(out);
  return kNoErr;
}

}  // namespace hostapp
