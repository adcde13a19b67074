// Lays the print-and-cut guide out as a PDF: A4 pages of wrapped text from
// the guide's text file ("# " a title, "## " a heading, "- " a bullet, any
// other line a paragraph) with a figure of a reference rectangle and its
// corner marks after the first paragraph. Runs once per build; the guide is
// a page or two.
#include <cairo-pdf.h>
#include <cairo.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr double kPageWidth = 595.28;  // A4, points
constexpr double kPageHeight = 841.89;
constexpr double kMargin = 64;

struct Layout {
  cairo_t* cr;
  double y = kMargin;

  void ensure(double height) {
    if (y + height <= kPageHeight - kMargin) return;
    cairo_show_page(cr);
    y = kMargin;
  }

  // Wraps text at word boundaries within width, starting at x.
  void text(const std::string& words, double x, double size, bool bold, double after) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    const double width = kPageWidth - kMargin - x;
    const double lineHeight = size * 1.4;
    std::string line;
    size_t at = 0;
    auto flush = [&] {
      ensure(lineHeight);
      cairo_move_to(cr, x, y + size);
      cairo_show_text(cr, line.c_str());
      y += lineHeight;
      line.clear();
    };
    while (at < words.size()) {
      size_t end = words.find(' ', at);
      if (end == std::string::npos) end = words.size();
      const std::string word = words.substr(at, end - at);
      const std::string candidate = line.empty() ? word : line + " " + word;
      cairo_text_extents_t extents;
      cairo_text_extents(cr, candidate.c_str(), &extents);
      if (extents.x_advance > width && !line.empty()) {
        flush();
        line = word;
      } else {
        line = candidate;
      }
      at = end + 1;
    }
    if (!line.empty()) flush();
    y += after;
  }

  // A sample artwork in its reference rectangle, with corner marks whose arms
  // run along the rectangle's sides.
  void figure() {
    const double height = 150;
    ensure(height + 20);
    const double left = kMargin + 120, top = y + 15, w = 200, h = 120;
    cairo_set_source_rgb(cr, 0.96, 0.70, 0.42);
    cairo_save(cr);
    cairo_translate(cr, left + w / 2, top + h / 2);
    cairo_scale(cr, w * 0.35, h * 0.35);
    cairo_arc(cr, 0, 0, 1, 0, 6.2831853);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
    cairo_set_line_width(cr, 0.5);
    const double dash[] = {3, 3};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_rectangle(cr, left, top, w, h);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    const double arm = 22;
    const double corners[4][4] = {{left, top, 1, 1}, {left + w, top, -1, 1}, {left, top + h, 1, -1},
                                  {left + w, top + h, -1, -1}};
    for (const auto& c : corners) {
      cairo_move_to(cr, c[0], c[1] + c[3] * arm);
      cairo_line_to(cr, c[0], c[1]);
      cairo_line_to(cr, c[0] + c[2] * arm, c[1]);
      cairo_stroke(cr);
    }
    y += height + 10;
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_guide GUIDE.txt OUT.pdf\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "make_guide: cannot read " << argv[1] << '\n';
    return 1;
  }
  cairo_surface_t* surface = cairo_pdf_surface_create(argv[2], kPageWidth, kPageHeight);
  // Fixed metadata, so the same text always gives the same file.
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "How to Print and Cut");
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Orvanta");
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "2024-01-01T00:00:00Z");
  Layout layout{cairo_create(surface)};
  cairo_set_source_rgb(layout.cr, 0.1, 0.1, 0.1);
  std::string line;
  bool figureDrawn = false;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (line.rfind("# ", 0) == 0) {
      layout.text(line.substr(2), kMargin, 20, true, 10);
    } else if (line.rfind("## ", 0) == 0) {
      layout.y += 8;
      layout.text(line.substr(3), kMargin, 13, true, 4);
    } else if (line.rfind("- ", 0) == 0) {
      layout.ensure(15);
      cairo_select_font_face(layout.cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
      cairo_set_font_size(layout.cr, 10.5);
      cairo_move_to(layout.cr, kMargin + 6, layout.y + 10.5);
      cairo_show_text(layout.cr, "\xe2\x80\xa2");
      layout.text(line.substr(2), kMargin + 18, 10.5, false, 3);
    } else {
      layout.y += 3;
      layout.text(line, kMargin, 10.5, false, 6);
      if (!figureDrawn) {
        layout.figure();
        figureDrawn = true;
      }
    }
  }
  cairo_destroy(layout.cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::cerr << "make_guide: " << cairo_status_to_string(status) << '\n';
    return 1;
  }
  return 0;
}
