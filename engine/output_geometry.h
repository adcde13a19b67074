// Where one plot lies on the plotter, in plotter steps: the scaled extents of
// the output area, the window the plotter may cut in, the pitch and counts of
// the matrix copies, the origin and the feed base, with the rectangle helpers
// and the test that leaves out objects placed beyond the plotter's origin.
// Computed once per plot; the area test runs once per object of an untiled
// pass. Copy arithmetic is 64-bit: copies that do not fit are refused, never
// wrapped into a fit.
#pragma once

#include <cstdint>

struct CutSettings;

// An integer rectangle, left, top, right, bottom. In steps with y up (top the
// larger y) for the geometry; the preview's view and paper rectangles are
// {0, 0, width, height}.
struct StepRect {
  int32_t left, top, right, bottom;
};

// The placement of the last plot (one instance; every field steps).
struct OutputGeometry {
  int32_t artW, artH;          // scaled output area's width and height, truncated, >= 0
  int32_t extWUp, extHUp;      // the same rounded up, >= 0
  int32_t winLeft, winBottom;  // scaled area's left and bottom edges, truncated
  int32_t winRight, winTop;    // its right and top edges, rounded up
  int32_t copyPitchX, copyPitchY;  // from one matrix copy to the next; 0 without copies
  int32_t copyCountX, copyCountY;  // matrix copies along x and y; 1 without copies
  int32_t copyRow, copyCol;        // x and y index of the copy being written (set by the plot)
  int32_t originX, originY;        // origin the job header sent (set by the header)
  int32_t feedBase;                // extent a feed from the end point adds (geometry or header)
};

// The geometry record the plot, the header and the area test share.
OutputGeometry* outputGeometry();

// Why computeOutputGeometry answered 0.
enum : int32_t {
  kCopiesTooLarge = 1,  // the copies' total extent passes the valid area (or 32 bits)
  kCopiesOverlap = 2,   // more than one copy along an axis whose pitch is zero or less:
                        // every copy would be cut on top of the one before
};

// Fills the geometry from the collected set's output area and the settings:
// 1; or 0 when matrix copies are on and their total extent (64-bit) passes
// the valid area, a pitch or total does not fit 32 bits, or copies would lie
// on top of each other, with the reason in *refusal (optional). On 0 the
// copy fields hold one copy and pitch 0 and nothing is shown: the caller
// tells the user. A null settings answers 0 with the record unchanged.
int computeOutputGeometry(const CutSettings* settings, int32_t* refusal = nullptr);

// The valid area placed for the rotation and the offset, in steps of the
// scaled artwork's frame before rotation (reads artW and artH of the
// geometry): 1, or 0 for a null argument (rect unchanged).
int getTileRect(const CutSettings* settings, StepRect* rect);

// 1 when an object of these bounds (document points, left, top, right,
// bottom) reaches into the plotter's area as the plot places it (offset,
// rotation, scale, the current matrix copy); 0 when it lies wholly at or
// beyond the plotter's origin in x or y. Reads the geometry.
int isObjectInArea(const CutSettings* settings, float left, float top, float right, float bottom);

// dst := src times a / b, left and bottom rounded toward plus infinity, right
// and top toward minus infinity (the whole steps inside). 0 when b is 0 (dst
// unchanged), else 1. Products are 64-bit.
int scaleRectInward(StepRect* dst, const StepRect& src, int32_t a, int32_t b);

// 1 when the two share an area of positive width and height.
int rectsIntersect(const StepRect& a, const StepRect& b);
