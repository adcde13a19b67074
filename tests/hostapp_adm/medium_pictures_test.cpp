// The cutting plug-in's medium pictures as the host draws them: twelve
// pictures of 143 x 143 pixels, all different, none blank, whose letter turns
// the way the plot turns the artwork and whose marked sheet lies across when
// loaded rotated. A contact sheet of all twelve goes to $ORVANTA_SNAPSHOT_DIR
// (medium_pictures.png) when set.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "hostapp/adm/render.h"
#include "hostapp/adm/resource_set.h"
#include "resources/medium_picture_ids.h"
#include "resources/medium_pictures.h"
#include "tests/hostapp_adm/png.h"

namespace hostapp::test {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kLetter = 0x000080;  // the letter and the tool head
constexpr uint32_t kMat = 0x008080;     // the flatbed's cutting mat

std::string outputDir() {
  const char* dir = std::getenv("ORVANTA_SNAPSHOT_DIR");
  return dir != nullptr ? std::string(dir) : ::testing::TempDir();
}

class MediumPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    int32_t count = 0;
    const PictureResource* table = mediumPictures(&count);
    PluginResources record{};
    record.size = sizeof record;
    record.pictures = table;
    record.pictureCount = count;
    std::string error;
    set_ = adm::copyResources(record, &error);
    ASSERT_NE(set_, nullptr) << error;
    ASSERT_EQ(set_->pictures.size(), 12u);
  }

  // The picture as drawn, read back. Each test has files of its own, since
  // the tests of this suite run side by side in separate processes.
  Png drawn(int32_t id) {
    const std::string path = ::testing::TempDir() + "/medium_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                             std::to_string(id) + ".png";
    std::string error;
    EXPECT_TRUE(adm::renderPicture(*set_->pictures.at(id), path, &error)) << error;
    return Png(path);
  }

  std::shared_ptr<const adm::ResourceSet> set_;
};

// Where the pixels of one colour lie in a square about the point (cx, cy):
// the mean offset of their centres from it, in pixels.
struct Weight {
  double x = 0, y = 0;
};
Weight weightOf(const Png& png, uint32_t color, int cx, int cy, int half) {
  Weight w;
  int n = 0;
  for (int y = cy - half; y <= cy + half; ++y) {
    for (int x = cx - half; x <= cx + half; ++x) {
      if (png.rgb(x, y) != color) continue;
      w.x += x + 0.5 - cx;
      w.y += y + 0.5 - cy;
      ++n;
    }
  }
  if (n > 0) w.x /= n, w.y /= n;
  return w;
}

TEST_F(MediumPictures, TwelveDistinctDrawingsOfTheirSize) {
  std::vector<std::vector<uint32_t>> seen;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 6; ++column) {
      const int32_t id = kMediumPictures[row][column];
      SCOPED_TRACE("picture " + std::to_string(id));
      const Png png = drawn(id);
      ASSERT_TRUE(png.ok());
      EXPECT_EQ(png.width(), kMediumPictureSide);
      EXPECT_EQ(png.height(), kMediumPictureSide);
      std::vector<uint32_t> pixels;
      int drawnPixels = 0;
      for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
          pixels.push_back(png.rgb(x, y));
          drawnPixels += png.rgb(x, y) != kWhite;
        }
      }
      EXPECT_GT(drawnPixels, png.width() * png.height() / 5) << "a plotter fills much of its picture";
      for (size_t k = 0; k < seen.size(); ++k) EXPECT_NE(pixels, seen[k]) << "the same as picture " << k;
      seen.push_back(std::move(pixels));
    }
  }
}

// The plot's Rotate 1 turns the artwork a quarter turn counter-clockwise as
// the preview shows it; the letter's heavy foot, at the bottom upright, must
// then face right, and so on round.
TEST_F(MediumPictures, TheLetterTurnsAsThePlotTurnsTheArtwork) {
  static const struct {
    const char* name;
    int row;
    int cx, cy;  // the letter's centre
  } rows[] = {{"flatbed", 0, 71, 79}, {"friction feed", 1, 71, 88}};
  static const struct {
    double x, y;  // which way the foot lies, y down
  } feet[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  for (const auto& r : rows) {
    for (int column = 0; column < 4; ++column) {
      SCOPED_TRACE(std::string(r.name) + ", rotate " + std::to_string(column));
      const Png png = drawn(kMediumPictures[r.row][column]);
      ASSERT_TRUE(png.ok());
      const Weight w = weightOf(png, kLetter, r.cx, r.cy, 26);
      EXPECT_GT(w.x * feet[column].x + w.y * feet[column].y, 1.0) << w.x << ", " << w.y;
      EXPECT_LT(std::abs(w.x * feet[column].y - w.y * feet[column].x), 0.25) << "the letter stands square";
    }
  }
}

// Loaded normally the marked sheet lies long side across the flatbed's mat;
// loaded rotated, long side along it: the mat shows beside the sheet in one
// case and above and below it in the other.
TEST_F(MediumPictures, TheMarkedSheetTurnsWhenLoadedRotated) {
  const Png normal = drawn(kMediumPictures[0][kMediumMarksColumn]);
  const Png rotated = drawn(kMediumPictures[0][kMediumMarksColumn + 1]);
  ASSERT_TRUE(normal.ok() && rotated.ok());
  constexpr int cx = 71, cy = 79;
  EXPECT_EQ(normal.rgb(cx - 40, cy), kWhite);
  EXPECT_EQ(normal.rgb(cx, cy - 40), kMat);
  EXPECT_EQ(rotated.rgb(cx - 40, cy), kMat);
  EXPECT_EQ(rotated.rgb(cx, cy - 40), kWhite);
}

// Not a check: all twelve side by side, rows flatbed and friction feed, for
// a person to look at.
TEST_F(MediumPictures, ContactSheet) {
  constexpr int kGap = 12, kHeading = 20, kRowLabel = 90;
  const int side = kMediumPictureSide;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kRowLabel + 6 * (side + kGap),
                                                      kHeading + 2 * (side + kGap));
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.83, 0.82, 0.78);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_select_font_face(cr, "DejaVu Sans Condensed", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  const char* headings[] = {"Rotate 0", "Rotate 90", "Rotate 180", "Rotate 270", "Marks", "Marks, rotated"};
  for (int column = 0; column < 6; ++column) {
    cairo_move_to(cr, kRowLabel + column * (side + kGap), 14);
    cairo_show_text(cr, headings[column]);
  }
  const char* rowNames[] = {"Flatbed", "Friction feed"};
  for (int row = 0; row < 2; ++row) {
    const int top = kHeading + row * (side + kGap);
    cairo_move_to(cr, 6, top + side / 2);
    cairo_show_text(cr, rowNames[row]);
    for (int column = 0; column < 6; ++column) {
      const Png png = drawn(kMediumPictures[row][column]);
      ASSERT_TRUE(png.ok());
      cairo_set_source_surface(cr, png.surface.get(), kRowLabel + column * (side + kGap), top);
      cairo_paint(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
    }
  }
  cairo_destroy(cr);
  const std::string path = outputDir() + "/medium_pictures.png";
  EXPECT_EQ(cairo_surface_write_to_png(sheet, path.c_str()), CAIRO_STATUS_SUCCESS) << path;
  cairo_surface_destroy(sheet);
}

}  // namespace
}  // namespace hostapp::test
