// The plot layout in plotter steps and its picture: the collected artwork
// placed on the valid area as a plot would place it (scale, rotation, offset
// or document origin, tiles, matrix copies), scaled to fit a view, and drawn
// with GDI pens into a dialog item's device context: paper or tiles, the
// artwork's bounds of every copy and, on request, the paths. layout is also
// the plot's gate: matrix copies that do not fit the valid area are refused
// (64-bit totals). A view is a short-lived local of its caller; it owns
// nothing. Paths are converted once per drawPaths and drawn for every copy.
#pragma once

#include <cstdint>

#include "engine/output_geometry.h"
#include "platform/sdk/adm_types.h"
#include "platform/win/winstub.h"

struct CutSettings;

// Pen colours of the picture.
inline constexpr COLORREF kPreviewTileColor = RGB(0, 0, 255);   // tiles (Tile on) and paths
inline constexpr COLORREF kPreviewPaperColor = RGB(0, 0, 0);    // paper without tiles, tiles' outline
inline constexpr COLORREF kPreviewBoundsColor = RGB(255, 0, 0);  // the artwork's bounds

class PreviewView {
 public:
  PreviewView();
  virtual ~PreviewView();

  // Places the artwork for the settings and fits the extent to the view
  // (left, top, right, bottom in pixels; dc is not used). 1; or 0 after the
  // message "Too Large. Please re-specify the Matrix Copy Valid Area." when
  // the matrix copies do not fit the valid area (one copy each way then).
  // The fit is computed in both cases; the answer does not depend on the view.
  int layout(HDC dc, StepRect view, const CutSettings* settings);

  // fitScale := min((w - 1) / ew, (h - 1) / eh): 1; 0 with the trace line
  // "ScalingFitView Error\n" and fitScale unchanged when an extent is 0.
  int ScalingFitView(int32_t width, int32_t height, int32_t extentX, int32_t extentY);

  // Each draws with a pen of its own, selected in and deleted again; nothing
  // is drawn with a pen that cannot be made. Expect layout on the same
  // settings first. Each answers 1.
  int drawPaper(HDC dc, const CutSettings* settings);      // tiles in blue and their outline in black, or the paper in black
  int drawArtBounds(HDC dc, const CutSettings* settings);  // artBox of every copy, red
  // The rectangle (steps, artwork frame, left, top, right, bottom) of every
  // copy, turned, offset and moved by the copy, with the selected pen.
  int drawCopyRects(HDC dc, StepRect rect, const CutSettings* settings);
  // The paths of every copy, blue: all of them with CompletePreView, else
  // only the weed-border frame when CutFrame is on. After a curve the pen's
  // position moves to the curve's end, so a following line starts there.
  int drawPaths(HDC dc, const CutSettings* settings);

  // The axis arrows beside the preview, with the drawer's line in its
  // current colour, in item coordinates (y down).
  void drawYAxisArrow(ADMDrawerRef drawer);
  void drawXAxisArrow(ADMDrawerRef drawer);

  int32_t artExtentX, artExtentY;  // steps: outputBox's right and top
  StepRect outputBox;              // steps, y up: output area scaled; left = bottom = 0
  StepRect artBox;                 // steps, y up: curve bounds scaled, relative as outputBox
  int32_t viewWidth, viewHeight;   // pixels
  StepRect viewRect;               // pixels: {0, 0, viewWidth, viewHeight}
  int32_t offsetX, offsetY;        // steps: the Offset, 0 when off
  double fitScale;                 // pixels per step; 1.0 until fitted
  StepRect paperRect;              // steps: {0, 0, valid area width, height}
  int32_t tilesX, tilesY;          // tiles along x and y, 1..1001
  int32_t tilePitchX, tilePitchY;  // steps between tile origins; 0 without tiles
  int32_t copiesX, copiesY;        // matrix copies along x and y
  int32_t copyPitchX, copyPitchY;  // steps between copies; 0 without copies

 private:
  struct StepPoint {
    int64_t x, y;
  };
  StepPoint turn(int64_t x, int64_t y, int32_t rotate) const;  // inside outputBox
  POINT toPixel(StepPoint point) const;
  void drawOutline(HDC dc, const StepPoint corners[4]) const;
  // drawPaper's grid of tiles and their outline (steps).
  int64_t outlineRight() const;
  int64_t outlineBottom() const;
};
