// Draws a dialog into a cairo image surface and writes it as PNG. Looks follow
// the classic grey 3-D style: sunken edits and lists, raised buttons, etched
// group frames. Text uses one condensed sans font at 11 pixels, as wide as the
// dialog font the dialog units are made for (6 pixels a character on
// average), so pictures differ between machines only by the font files
// installed, and a caption that fits its item here fits it there. The same
// font measures captions for clippedLabels. A dialog of 500 x 300
// units (750 x 488 pixels) with a preview of 10^4 GDI lines draws in
// milliseconds.
#include "hostapp/adm/render.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/sdk/resources.h"

namespace hostapp::adm {
namespace {

// Colour channels from 0 to 1, the range cairo_set_source_rgb takes.
struct Rgb {
  double r, g, b;
};

// Splits 0xRRGGBB into its channels, red in the high byte: 0xFF0000 gives (1, 0, 0).
constexpr Rgb fromHex(uint32_t value) {
  return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}

// The opposite byte order to fromHex: red sits in the low byte, so 0x000000FF gives (1, 0, 0).
Rgb fromColorRef(COLORREF value) {  // 0x00BBGGRR
  return {(value & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, ((value >> 16) & 0xFF) / 255.0};
}

constexpr Rgb kBlack = fromHex(0x000000);
constexpr Rgb kWhite = fromHex(0xFFFFFF);
constexpr Rgb kFace = fromHex(0xD4D0C8);     // dialog background, buttons
constexpr Rgb kShadow = fromHex(0x808080);
constexpr Rgb kHilite = fromHex(0x0A246A);   // selected entries, the title bar
constexpr Rgb kDisabled = fromHex(0x808080);

// Maps an ADM colour to this style's palette; black, and any value not listed, comes out black.
Rgb admColor(int32_t color) {
  switch (color) {
    case kADMWhiteColor: return kWhite;
    case kADMHiliteColor: return kHilite;
    case kADMHiliteTextColor: return kWhite;
    case kADMLightColor: return kWhite;
    case kADMBackgroundColor: return kFace;
    case kADMShadowColor: return kShadow;
    case kADMDisabledColor: return kDisabled;
    default: return kBlack;
  }
}

// Chosen by name through cairo's toy font API, so when this face is not installed fontconfig puts
// another in its place and the measured widths change with it.
constexpr const char* kFontFace = "DejaVu Sans Condensed";
constexpr double kFontSize = 11;  // pixels
// The row pitch of multi-line text and the height of a frame's title row.
constexpr int32_t kLineHeight = 13;
constexpr int32_t kBoxSize = 13;  // check box and radio button
constexpr int32_t kButtonEdge = 2;  // a push button's bevel, each side
constexpr int32_t kFrameTitleLeft = 8;  // a frame's title starts this far in, and keeps as far from the right

enum class Align { Left, Center, Right };

// Always returns at least one line: "" gives one empty line, "a\r\nb" gives {"a", "b"} and "a\n"
// gives {"a", ""}. A '\r' not followed by '\n' stays in the text.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // the "\n" ends it
    if (text[i] == '\n') {
      lines.emplace_back();
      continue;
    }
    lines.back() += text[i];
  }
  return lines;
}

// No check for inverted rectangles: a rectangle whose right is left of its left gives a negative
// width, which callers treat as empty.
int32_t width(const ADMRect& r) { return r.right - r.left; }
int32_t height(const ADMRect& r) { return r.bottom - r.top; }

// Where an item's caption goes, in the item's coordinates; empty for kinds
// that show no caption of their own (edits and popups show values).
ADMRect captionArea(const Item& item) {
  switch (item.kind) {
    case kADMPushButton: return {kButtonEdge, 0, item.width() - kButtonEdge, item.height()};
    case kADMCheckBox:
    // The caption starts past the 13-pixel box and a 4-pixel gap, at x = 17.
    case kADMRadioButton: return {kBoxSize + 4, 0, item.width(), item.height()};
    case kADMStaticText: return {0, 0, item.width(), item.height()};
    case kADMFrame: return {kFrameTitleLeft, 0, item.width() - kFrameTitleLeft, kLineHeight};
    default: return {0, 0, 0, 0};
  }
}

// Paints through one cairo context in pixels. Public methods either draw a whole dialog or
// picture, or measure captions and drawn entry texts against their places without drawing.
class Painter {
 public:
  // `dialog` may be null for drawing pictures or measuring only.
  Painter(cairo_t* cr, const Dialog* dialog) : cr_(cr), dialog_(dialog) {
    cairo_select_font_face(cr_, kFontFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, kFontSize);
    // Cached once, because baseline() needs the font's ascent and descent for every line.
    cairo_font_extents(cr_, &font_);
  }

  // The title bar takes the top kTitleBarHeight pixels and every item is shifted down by that
  // much. Items are drawn in resource order, so a later item covers an earlier one where they
  // overlap.
  void dialog() {
    fill({0, 0, dialog_->width, kTitleBarHeight}, kHilite);
    text(dialog_->title, {4, 0, dialog_->width - 4, kTitleBarHeight}, Align::Left, kWhite);
    fill({0, kTitleBarHeight, dialog_->width, kTitleBarHeight + dialog_->height}, kFace);
    for (const auto& item : dialog_->items) {
      if (!item->visible) continue;
      cairo_save(cr_);
      // Each item draws in its own coordinates from (0, 0); the clip keeps anything it paints past
      // its bounds off its neighbours, and cairo_restore undoes both.
      cairo_translate(cr_, item->bounds.left, item->bounds.top + kTitleBarHeight);
      cairo_rectangle(cr_, 0, 0, item->width(), item->height());
      cairo_clip(cr_);
      // A draw proc's picture is used only after a paint really recorded one; before that the item
      // shows the host's look.
      if (item->drawProc != nullptr && item->painted) {
        replay(*item, item->picture);
      } else {
        ownLook(*item);
      }
      cairo_restore(cr_);
    }
  }

  // A picture or icon at its own size on white.
  void picture(const Image& picture) {
    // White first, so transparent pixels and the gaps between shapes come out white.
    fill({0, 0, picture.width, picture.height}, kWhite);
    image(picture, {0, 0, picture.width, picture.height});
  }

  // Whether the picture shows the item's own look, caption and all: always,
  // unless a draw proc painted it without asking for that look.
  static bool showsOwnLook(const Item& item) {
    // A draw proc asks for the look with an OwnLook operation whose entry is 0; one for an entry
    // does not count.
    if (item.drawProc == nullptr || !item.painted) return true;
    return std::any_of(item.picture.ops.begin(), item.picture.ops.end(),
                       [](const DrawOp& op) { return op.kind == DrawOp::OwnLook && op.entry == 0; });
  }

  // Every visible item's caption that does not fit where its item writes it:
  // wider than its place, or a line of a static text below the item's bottom.
  std::vector<std::string> clipped() {
    // Reports captions first and then the texts of list entries, each as one readable line.
    std::vector<std::string> found;
    for (const auto& item : dialog_->items) {
      if (!item->visible || !showsOwnLook(*item)) continue;
      const ADMRect area = captionArea(*item);
      // captionArea is {0, 0, 0, 0} for kinds without a caption, so edits, popups and lists are
      // skipped here.
      if (width(area) <= 0 && height(area) <= 0) continue;
      const bool severalLines = item->kind == kADMStaticText;
      const std::vector<std::string> all = severalLines ? linesShown(*item, withoutMnemonic(item->text), width(area))
                                                        : std::vector<std::string>{withoutMnemonic(item->text)};
      for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].empty()) continue;
        // Rounded up to whole pixels: an advance of 41.3 counts as 42 and is reported when its
        // place is 41 wide or less.
        const auto wide = static_cast<int32_t>(std::ceil(textWidth(all[i])));
        // A one-line caption is named by the item's own description; a line of a wrapped or broken
        // text is named by its 1-based line number and its words.
        const std::string what = all.size() == 1 ? item->describe()
                                                 : "item " + std::to_string(item->id) + " line " +
                                                       std::to_string(i + 1) + " \"" + all[i] + "\"";
        // Lines are checked for width first; only a line that fits is checked against the bottom,
        // by its baseline, so a line whose baseline still lies inside is not reported even if its
        // descenders are cut.
        if (wide > width(area)) {
          found.push_back(what + ": " + std::to_string(wide) + " pixels wide, its place " +
                          std::to_string(width(area)));
        } else if (severalLines && baseline(area.top + static_cast<int32_t>(i) * kLineHeight, kLineHeight) >
                                       area.bottom) {
          found.push_back(what + ": below the item's bottom");
        }
      }
    }
    // Runs after all captions so each list item's entries are reported together, after every
    // caption.
    for (const auto& item : dialog_->items) {
      if (item->visible && item->kind == kADMListBox && item->list) clippedCells(*item, &found);
    }
    return found;
  }

  // Texts a list's entry draw procedure painted outside the entry, where the
  // list's frame or its edge cuts them.
  void clippedCells(const Item& item, std::vector<std::string>* found) {
    // Checks only entries in view and painted, because entryBounds is empty for an entry scrolled
    // out of view.
    const List& list = *item.list;
    for (const auto& entry : list.entries) {
      const ADMRect inside = list.entryBounds(*entry);
      if (!entry->painted || width(inside) <= 0) continue;
      for (const DrawOp& op : entry->picture.ops) {
        if (op.kind != DrawOp::Text || op.text.empty()) continue;
        // Only left-aligned Text operations are checked, their right edge taken as the left edge
        // plus the rounded-up advance; centred texts are not measured here.
        const auto right = op.rect.left + static_cast<int32_t>(std::ceil(textWidth(op.text)));
        if (op.rect.left < inside.left || right > inside.right) {
          found->push_back(item.describe() + " entry " + std::to_string(list.indexOf(entry.get())) + " \"" +
                           op.text + "\": outside the entry");
        }
      }
    }
  }

 private:
  void color(const Rgb& c) { cairo_set_source_rgb(cr_, c.r, c.g, c.b); }

  void fill(const ADMRect& r, const Rgb& c) {
    color(c);
    cairo_rectangle(cr_, r.left, r.top, width(r), height(r));
    cairo_fill(cr_);
  }

  // One pixel inside the rectangle.
  void frame(const ADMRect& r, const Rgb& c) {
    // The 0.5 offsets put the 1-pixel stroke on pixel centres, so it covers exactly one pixel row
    // inside each edge: {0, 0, 10, 5} strokes from 0.5 to 9.5 and fills pixels 0 to 9.
    if (width(r) < 1 || height(r) < 1) return;
    color(c);
    cairo_set_line_width(cr_, 1);
    cairo_rectangle(cr_, r.left + 0.5, r.top + 0.5, width(r) - 1, height(r) - 1);
    cairo_stroke(cr_);
  }

  // Both end pixels drawn, as GDI's pen would with the end point included.
  void line(double x1, double y1, double x2, double y2, const Rgb& c, double lineWidth = 1) {
    // A square cap extends the stroke half its width past each end, so both end pixels are filled
    // as GDI's inclusive line fills them.
    color(c);
    cairo_set_line_width(cr_, lineWidth);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
    cairo_move_to(cr_, x1 + 0.5, y1 + 0.5);
    cairo_line_to(cr_, x2 + 0.5, y2 + 0.5);
    cairo_stroke(cr_);
    // Put back to cairo's default so later strokes, frames and replayed GDI lines, get no extra
    // end pixels.
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
  }

  // Top-left edges in one colour, bottom-right in the other.
  void bevel(const ADMRect& r, const Rgb& topLeft, const Rgb& bottomRight) {
    // The top and left edges stop two pixels short and the bottom-right pair is drawn afterwards,
    // so the corners take the bottom-right colour: for {0, 0, 10, 10} the top row covers x 0 to 8
    // and the bottom row x 0 to 9.
    if (width(r) < 2 || height(r) < 2) return;
    line(r.left, r.top, r.right - 2, r.top, topLeft);
    line(r.left, r.top, r.left, r.bottom - 2, topLeft);
    line(r.left, r.bottom - 1, r.right - 1, r.bottom - 1, bottomRight);
    line(r.right - 1, r.top, r.right - 1, r.bottom - 1, bottomRight);
  }

  // Two bevels, the outer one and one a pixel inside it, give the two-pixel edges of this style;
  // raised swaps the colours.
  void sunken(const ADMRect& r) {
    bevel(r, kShadow, kWhite);
    bevel({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, kBlack, kFace);
  }

  void raised(const ADMRect& r) {
    bevel(r, kWhite, kBlack);
    bevel({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, kFace, kShadow);
  }

  // The advance, where following text would start, rather than the width of the ink; caption
  // checks and alignment both use it.
  double textWidth(const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text.c_str(), &extents);
    return extents.x_advance;
  }

  // Of one line vertically centred in `rowHeight` pixels from `top`.
  double baseline(int32_t top, int32_t rowHeight) const {
    // Centres the font's ascent plus descent in the row: with a row of 20 and ascent plus descent
    // of 13 the baseline is top + 3.5 + ascent.
    return top + (rowHeight - (font_.ascent + font_.descent)) / 2 + font_.ascent;
  }

  // One line, vertically centred in r.
  void text(const std::string& words, const ADMRect& r, Align align, const Rgb& c) {
    if (words.empty()) return;
    double x = r.left;
    // A text wider than r starts left of r.left when centred or right-aligned; only the item's
    // clip cuts it.
    if (align == Align::Center) x = r.left + (width(r) - textWidth(words)) / 2;
    if (align == Align::Right) x = r.right - textWidth(words);
    color(c);
    // Floored to whole pixels, so a glyph run starts on a pixel boundary however the centring
    // divides.
    cairo_move_to(cr_, std::floor(x), std::floor(baseline(r.top, height(r))));
    cairo_show_text(cr_, words.c_str());
  }

  // A static text's lines: one per "\r\n", and a multi-line one broken
  // between words where a line would run past its item's width, as the
  // system's static texts are (a word wider than that stands alone, cut).
  std::vector<std::string> linesShown(const Item& item, const std::string& words, int32_t wide) {
    // A text that is not multi-line is broken only at its newlines, however wide its lines run.
    if ((item.flags & kItemMultiLine) == 0) return linesOf(words);
    std::vector<std::string> shown;
    for (const std::string& line : linesOf(words)) {
      std::string current;
      for (size_t start = 0;;) {
        // Each pass takes one word up to the next space; substr with npos takes the rest of the
        // line, and two spaces in a row give an empty word that keeps the extra space.
        const size_t space = line.find(' ', start);
        const std::string word = line.substr(start, space == std::string::npos ? space : space - start);
        const std::string longer = current.empty() ? word : current + ' ' + word;
        // A word joins the current line when the line is empty or the joined text fits, so a word
        // wider than the item stands alone: at width 50, with "aa bb" 45 wide and "aa bb cc" 70,
        // the result is {"aa bb", "cc"}.
        if (!current.empty() && textWidth(longer) > wide) {
          shown.push_back(current);
          current = word;
        } else {
          current = longer;
        }
        if (space == std::string::npos) break;
        start = space + 1;
      }
      // Pushed even when empty, so a blank line in the text keeps its row.
      shown.push_back(current);
    }
    return shown;
  }

  // Lines from the top of r.
  void lines(const std::vector<std::string>& all, const ADMRect& r, Align align, const Rgb& c) {
    // Rows keep coming past r.bottom; the item's clip cuts the ones below it.
    int32_t top = r.top;
    for (const std::string& one : all) {
      text(one, {r.left, top, r.right, top + kLineHeight}, align, c);
      top += kLineHeight;
    }
  }

  // A 7-pixel-wide arrow spanning 3.5 pixels around (cx, cy); triangleUp mirrors it.
  void triangleDown(double cx, double cy, const Rgb& c) {
    color(c);
    cairo_move_to(cr_, cx - 3.5, cy - 1.5);
    cairo_line_to(cr_, cx + 3.5, cy - 1.5);
    cairo_line_to(cr_, cx, cy + 2);
    cairo_close_path(cr_);
    cairo_fill(cr_);
  }

  void triangleUp(double cx, double cy, const Rgb& c) {
    color(c);
    cairo_move_to(cr_, cx - 3.5, cy + 1.5);
    cairo_line_to(cr_, cx + 3.5, cy + 1.5);
    cairo_line_to(cr_, cx, cy - 2);
    cairo_close_path(cr_);
    cairo_fill(cr_);
  }

  void ownLook(const Item& item) {
    const ADMRect all{0, 0, item.width(), item.height()};
    // One colour for a disabled item's caption, marks and arrows alike.
    const Rgb ink = item.enabled ? kBlack : kDisabled;
    const std::string caption = withoutMnemonic(item.text);
    switch (item.kind) {
      case kADMPushButton:
        fill(all, kFace);
        // A default item id of 0 means none, so an item numbered 0 never gets the default button's
        // black frame; with the frame, the bevel moves in by a pixel.
        if (item.id == item.dialog->defaultItemId && item.dialog->defaultItemId != 0) {
          frame(all, kBlack);
          raised({1, 1, all.right - 1, all.bottom - 1});
        } else {
          raised(all);
        }
        text(caption, captionArea(item), Align::Center, ink);
        break;
      case kADMCheckBox:
      case kADMRadioButton: {
        // The division is done in integers before the value becomes double: an item 20 high puts
        // the box at 3.
        const double top = (item.height() - kBoxSize) / 2;
        if (item.kind == kADMCheckBox) {
          const ADMRect box{0, static_cast<int32_t>(top), kBoxSize, static_cast<int32_t>(top) + kBoxSize};
          fill(box, item.enabled ? kWhite : kFace);
          sunken(box);
          if (item.checked) {
            color(ink);
            cairo_set_line_width(cr_, 2);
            // The check mark is a two-segment stroke 2 pixels wide inside the 13-pixel box,
            // measured from its top.
            cairo_move_to(cr_, 3, top + 6.5);
            cairo_line_to(cr_, 5.5, top + 9);
            cairo_line_to(cr_, 10, top + 3.5);
            cairo_stroke(cr_);
          }
        } else {
          const double cx = kBoxSize / 2.0;
          const double cy = top + kBoxSize / 2.0;
          color(item.enabled ? kWhite : kFace);
          // A circle of radius 5.5 centred in the 13-pixel box; its shadow stroke keeps the path
          // that fill_preserve left.
          cairo_arc(cr_, cx, cy, 5.5, 0, 2 * M_PI);
          cairo_fill_preserve(cr_);
          color(kShadow);
          cairo_set_line_width(cr_, 1);
          cairo_stroke(cr_);
          if (item.checked) {
            color(ink);
            cairo_arc(cr_, cx, cy, 2.5, 0, 2 * M_PI);
            cairo_fill(cr_);
          }
        }
        text(caption, captionArea(item), Align::Left, ink);
        break;
      }
      case kADMStaticText: {
        // When both alignment flags are set, right wins over centre.
        const Align align = (item.flags & kItemAlignRight)    ? Align::Right
                            : (item.flags & kItemAlignCenter) ? Align::Center
                                                              : Align::Left;
        const ADMRect area = captionArea(item);
        lines(linesShown(item, withoutMnemonic(item.text), width(area)), area, align, ink);
        break;
      }
      case kADMTextEdit:
      case kADMSpinEdit: {
        // Read-only and disabled edits both show the face colour instead of white.
        fill(all, item.enabled && !item.readOnly() ? kWhite : kFace);
        sunken(all);
        ADMRect inside{3, 2, all.right - 3, all.bottom - 2};
        if (item.kind == kADMSpinEdit) {
          // The arrows take 12 pixels at the right, and the text stops a pixel left of them.
          const ADMRect arrows{all.right - 14, 2, all.right - 2, all.bottom - 2};
          fill(arrows, kFace);
          raised(arrows);
          const double middle = (arrows.top + arrows.bottom) / 2.0;
          triangleUp((arrows.left + arrows.right) / 2.0, (arrows.top + middle) / 2.0, ink);
          triangleDown((arrows.left + arrows.right) / 2.0, (middle + arrows.bottom) / 2.0, ink);
          inside.right = arrows.left - 1;
        }
        if ((item.flags & kItemMultiLine) != 0) {
          // The edit's raw text is shown, '&' marks and all, and a multi-line edit breaks only at
          // its newlines.
          lines(linesOf(item.text), inside, Align::Left, ink);
        } else {
          text(item.text, inside, Align::Left, ink);
        }
        break;
      }
      case kADMPopupList: {
        fill(all, item.enabled ? kWhite : kFace);
        sunken(all);
        const ADMRect button{all.right - 18, 2, all.right - 2, all.bottom - 2};
        fill(button, kFace);
        raised(button);
        triangleDown((button.left + button.right) / 2.0, (button.top + button.bottom) / 2.0, ink);
        const Entry* active = item.list ? item.list->active : nullptr;
        // Shows only the selected entry; with none the field stays empty.
        if (active != nullptr) text(active->text, {4, 0, button.left - 2, all.bottom}, Align::Left, ink);
        break;
      }
      case kADMListBox: {
        fill(all, kWhite);
        sunken(all);
        if (!item.list) break;
        const List& list = *item.list;
        const int32_t rows = list.rowsShown();
        // Draws the rows from firstShown that fit; rows past the last entry stay white.
        for (int32_t row = 0; row < rows; ++row) {
          const size_t index = static_cast<size_t>(list.firstShown + row);
          if (index >= list.entries.size()) break;
          const Entry& entry = *list.entries[index];
          // A painted entry's picture is replayed as recorded, in the item's coordinates;
          // otherwise the host draws it at its bounds.
          if (list.drawProc != nullptr && entry.painted) {
            replay(item, entry.picture);
          } else {
            entryLook(item, entry, list.entryBounds(entry));
          }
        }
        break;
      }
      case kADMFrame: {
        // With a title the frame's top line runs half a row down, through the middle of the
        // caption.
        const int32_t lineTop = caption.empty() ? 0 : kLineHeight / 2;
        const ADMRect box{0, lineTop, all.right, all.bottom};
        switch (item.style) {
          case kADMEtchedFrameStyle:
            frame({box.left + 1, box.top + 1, box.right, box.bottom}, kWhite);
            frame({box.left, box.top, box.right - 1, box.bottom - 1}, kShadow);
            break;
          case kADMGrayFrameStyle: frame(box, kShadow); break;
          case kADMSunkenFrameStyle: bevel(box, kShadow, kWhite); break;
          case kADMRaisedFrameStyle: bevel(box, kWhite, kShadow); break;
          default: frame(box, kBlack); break;
        }
        if (!caption.empty()) {
          const ADMRect place = captionArea(item);
          const int32_t right = place.left + static_cast<int32_t>(std::ceil(textWidth(caption))) + 4;
          // Erases the frame line behind the caption, from 2 pixels before it to 4 past its
          // advance, never past the item's right edge.
          fill({place.left - 2, 0, std::min(right, all.right), kLineHeight}, kFace);
          text(caption, place, Align::Left, ink);
        }
        break;
      }
      case kADMPicture: {
        const auto& pictures = item.dialog->resources->pictures;
        auto found = pictures.find(item.pictureId);
        if (item.pictureId != 0 && found != pictures.end()) {
          const Image& picture = *found->second;
          // A picture larger than its item gets negative offsets and is cut by the item's clip.
          const int32_t left = (item.width() - picture.width) / 2;
          const int32_t top = (item.height() - picture.height) / 2;
          image(picture, {left, top, left + picture.width, top + picture.height});
        }
        break;
      }
      // Nothing is painted for the user item or any other unlisted kind, so the dialog's face
      // shows through.
      default: break;  // a user item has no look of its own
    }
  }

  void entryLook(const Item& item, const Entry& entry, const ADMRect& r) {
    // An entry is shown selected only when it is the list's active entry.
    const bool selected = item.list && item.list->active == &entry;
    fill(r, selected ? kHilite : kWhite);
    const Rgb ink = !entry.enabled ? kDisabled : selected ? kWhite : kBlack;
    text(entry.text, {r.left + 2, r.top, r.right - 2, r.bottom}, Align::Left, ink);
  }

  void image(const Image& picture, const ADMRect& dest) {
    if (width(dest) < 1 || height(dest) < 1) return;
    // The scale factors fit the image to dest; for an image at its own size both are 1.
    const double sx = static_cast<double>(width(dest)) / picture.width;
    const double sy = static_cast<double>(height(dest)) / picture.height;
    if (!picture.pixels.empty()) {
      cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
      // Cairo needs a flush before its pixels are written directly and mark_dirty after, or it may
      // use stale data.
      cairo_surface_flush(surface);
      unsigned char* data = cairo_image_surface_get_data(surface);
      const int stride = cairo_image_surface_get_stride(surface);
      for (int32_t y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int32_t x = 0; x < picture.width; ++x) {
          const uint32_t argb = picture.pixels[static_cast<size_t>(y) * picture.width + x];
          const uint32_t a = argb >> 24;
          // Cairo's ARGB32 wants colours premultiplied by alpha, rounded to nearest: c = 200 at a
          // = 128 gives (25600 + 127) / 255 = 100.
          auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
          row[x] = (a << 24) | (premultiply((argb >> 16) & 0xFF) << 16) | (premultiply((argb >> 8) & 0xFF) << 8) |
                   premultiply(argb & 0xFF);
        }
      }
      cairo_surface_mark_dirty(surface);
      cairo_save(cr_);
      cairo_translate(cr_, dest.left, dest.top);
      cairo_scale(cr_, sx, sy);
      cairo_set_source_surface(cr_, surface, 0, 0);
      // Nearest-neighbour sampling keeps scaled pixels as hard-edged blocks.
      cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
      cairo_paint(cr_);
      cairo_restore(cr_);
      cairo_surface_destroy(surface);
      return;
    }
    auto at = [&](const ADMPoint& p) { return std::pair<double, double>{dest.left + p.x * sx, dest.top + p.y * sy}; };
    for (const Image::Shape& shape : picture.shapes) {
      color(fromHex(shape.color));
      // Line widths shrink or grow with the smaller scale factor, never below 1 pixel.
      cairo_set_line_width(cr_, std::max(1.0, shape.lineWidth * std::min(sx, sy)));
      // Every shape is read as having at least two points; the first two give a line's ends or a
      // box's corners.
      const auto [x0, y0] = at(shape.points[0]);
      const auto [x1, y1] = at(shape.points[1]);
      switch (shape.kind) {
        case kShapeLine:
          cairo_move_to(cr_, x0, y0);
          cairo_line_to(cr_, x1, y1);
          cairo_stroke(cr_);
          break;
        case kShapeRect:
        case kShapeFillRect:
          // Corners in any order give the same rectangle through min and abs.
          cairo_rectangle(cr_, std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0));
          shape.kind == kShapeRect ? cairo_stroke(cr_) : cairo_fill(cr_);
          break;
        case kShapeEllipse:
        case kShapeFillEllipse: {
          const double rx = std::abs(x1 - x0) / 2;
          const double ry = std::abs(y1 - y0) / 2;
          if (rx <= 0 || ry <= 0) break;
          cairo_save(cr_);
          cairo_translate(cr_, (x0 + x1) / 2, (y0 + y1) / 2);
          cairo_scale(cr_, rx, ry);
          cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
          // The path survives cairo_restore, so the stroke uses the unscaled line width instead of
          // one stretched by rx and ry.
          cairo_restore(cr_);
          shape.kind == kShapeEllipse ? cairo_stroke(cr_) : cairo_fill(cr_);
          break;
        }
        case kShapePolygon:
        case kShapeFillPolygon:
          cairo_move_to(cr_, x0, y0);
          for (size_t i = 1; i < shape.points.size(); ++i) {
            const auto [x, y] = at(shape.points[i]);
            cairo_line_to(cr_, x, y);
          }
          cairo_close_path(cr_);
          shape.kind == kShapePolygon ? cairo_stroke(cr_) : cairo_fill(cr_);
          break;
        case kShapeText: {
          cairo_save(cr_);
          // The font is three quarters of the box's height (a box 20 pixels high gives 15), and
          // the restore below puts back the 11-pixel font.
          cairo_set_font_size(cr_, std::abs(y1 - y0) * 0.75);
          cairo_text_extents_t extents;
          cairo_text_extents(cr_, shape.text.c_str(), &extents);
          // Centred by the ink's extents and bearings, so the glyphs themselves sit in the middle
          // of the box.
          cairo_move_to(cr_, (x0 + x1 - extents.width) / 2 - extents.x_bearing,
                        (y0 + y1 - extents.height) / 2 - extents.y_bearing);
          cairo_show_text(cr_, shape.text.c_str());
          cairo_restore(cr_);
          break;
        }
        default: break;
      }
    }
  }

  void gdi(const std::vector<winstub::GdiOperation>& operations, size_t from, size_t to) {
    // Replays operations from `from` up to `to`, never past the end of the list.
    for (size_t i = from; i < to && i < operations.size(); ++i) {
      const winstub::GdiOperation& op = operations[i];
      if (op.points.empty()) continue;
      color(fromColorRef(op.color));
      cairo_set_line_width(cr_, std::max(1, op.penWidth));
      // A dotted pen becomes 1 on, 1 off; the dash is cleared after each operation so it does not
      // carry to the next.
      if (op.penStyle == PS_DOT) {
        const double dots[] = {1, 1};
        cairo_set_dash(cr_, dots, 2, 0);
      }
      switch (op.kind) {
        // MoveTo draws nothing; it only sets where the next LineTo starts.
        case winstub::GdiOperation::MoveTo: current_ = op.points[0]; break;
        case winstub::GdiOperation::LineTo:
          cairo_move_to(cr_, current_.x + 0.5, current_.y + 0.5);
          cairo_line_to(cr_, op.points[0].x + 0.5, op.points[0].y + 0.5);
          cairo_stroke(cr_);
          current_ = op.points[0];
          break;
        case winstub::GdiOperation::PolyBezier:
          cairo_move_to(cr_, op.points[0].x + 0.5, op.points[0].y + 0.5);
          // After the start point, each group of three points is two control points and an end;
          // points left over after the last full group are ignored, so 7 points give two curves.
          // It does not move current_.
          for (size_t k = 1; k + 2 < op.points.size(); k += 3) {
            cairo_curve_to(cr_, op.points[k].x + 0.5, op.points[k].y + 0.5, op.points[k + 1].x + 0.5,
                           op.points[k + 1].y + 0.5, op.points[k + 2].x + 0.5, op.points[k + 2].y + 0.5);
          }
          cairo_stroke(cr_);
          break;
      }
      cairo_set_dash(cr_, nullptr, 0, 0);
    }
  }

  void replay(const Item& item, const Recording& picture) {
    // Reset for each picture so one paint's position does not carry into the next.
    current_ = {0, 0};
    size_t drawn = 0;  // GDI operations replayed so far
    for (const DrawOp& op : picture.ops) {
      // Replays the GDI operations made before this drawer operation first, so both kinds come out
      // in the order they were made: with gdiBefore 0 and 3 and five GDI operations, the order is
      // op 1, GDI 0 to 2, op 2, GDI 3 and 4.
      gdi(picture.gdi, drawn, op.gdiBefore);
      // drawn never goes back, so no GDI operation is replayed twice.
      drawn = std::max(drawn, op.gdiBefore);
      const Rgb c = admColor(op.color);
      switch (op.kind) {
        case DrawOp::Clear:
        case DrawOp::FillRect: fill(op.rect, c); break;
        case DrawOp::FrameRect: frame(op.rect, c); break;
        case DrawOp::Line: line(op.rect.left, op.rect.top, op.rect.right, op.rect.bottom, c); break;
        case DrawOp::Text: text(op.text, op.rect, Align::Left, c); break;
        case DrawOp::CenteredText: text(op.text, op.rect, Align::Center, c); break;
        case DrawOp::Image:
          if (op.image) image(*op.image, {op.rect.left, op.rect.top, op.rect.left + op.image->width,
                                          op.rect.top + op.image->height});
          break;
        case DrawOp::ImageCentered:
          if (op.image) {
            const int32_t left = op.rect.left + (width(op.rect) - op.image->width) / 2;
            const int32_t top = op.rect.top + (height(op.rect) - op.image->height) / 2;
            image(*op.image, {left, top, left + op.image->width, top + op.image->height});
          }
          break;
        case DrawOp::ImageScaled:
          if (op.image) image(*op.image, op.rect);
          break;
        case DrawOp::OwnLook:
          if (op.entry == 0) {
            ownLook(item);
          } else if (item.list) {
            // The entry is found by handle; one removed since the paint matches none and draws
            // nothing.
            for (const auto& entry : item.list->entries) {
              if (entry->handle == op.entry) entryLook(item, *entry, op.rect);
            }
          }
          break;
      }
    }
    // GDI operations made after the last drawer operation.
    gdi(picture.gdi, drawn, picture.gdi.size());
  }

  cairo_t* cr_;
  const Dialog* dialog_;
  cairo_font_extents_t font_{};
  POINT current_{0, 0};  // GDI's current position while replaying
};

}  // namespace

namespace {

using Surface = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;
using Context = std::unique_ptr<cairo_t, void (*)(cairo_t*)>;

// RGB24 has no alpha, and sizes below 1 become 1 so a surface always exists.
Surface surfaceOf(int32_t w, int32_t h) {
  return Surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, w), std::max(1, h)),
                 cairo_surface_destroy);
}

Context contextOf(const Surface& surface) { return Context(cairo_create(surface.get()), cairo_destroy); }

bool writePng(const Surface& surface, const std::string& path, std::string* error) {
  // Pending drawing is finished before the surface is written.
  cairo_surface_flush(surface.get());
  const cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    *error = "cannot write " + path + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace

bool renderDialog(const Dialog& dialog, const std::string& path, std::string* error) {
  // The surface includes the title bar above the client area.
  const Surface surface = surfaceOf(dialog.width, std::max(1, dialog.height) + kTitleBarHeight);
  // The temporary context lives until the end of this statement, so all drawing is done before it
  // is destroyed and the PNG is written.
  Painter(contextOf(surface).get(), &dialog).dialog();
  return writePng(surface, path, error);
}

bool renderPicture(const Image& picture, const std::string& path, std::string* error) {
  const Surface surface = surfaceOf(picture.width, picture.height);
  Painter(contextOf(surface).get(), nullptr).picture(picture);
  return writePng(surface, path, error);
}

std::vector<std::string> clippedLabels(const Dialog& dialog) {
  // Only measures text, so a 1 x 1 surface gives the context and its font.
  const Surface surface = surfaceOf(1, 1);
  return Painter(contextOf(surface).get(), &dialog).clipped();
}

}  // namespace hostapp::adm

// fontconfig, which cairo's text uses, keeps a few patterns for the life of the
// process by design; sanitized builds' leak checker is told so. The sanitizer
// runtime calls this hook at start-up; other builds never do.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  // One pattern per line; a leak is suppressed when its stack passes through the named library.
  return "leak:libfontconfig.so\n";
}
