// What a plot job asks the plotter to cut, read back from the job's own
// command stream: how many paths and how large, so that the command line can
// say "12 paths, 110.0 x 113.0 mm" and a user sees a wrong scale at once.
// Reads the commands the cutting plug-in writes: "&" scale, "/" rotation,
// "^" origin, "M" move, "D" line to, "BZ" curve; the rest (window, feed,
// conditions, sensing) is passed over. A job is a few kilobytes to some
// hundred megabytes: one pass, a file read a piece at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hostapp {

struct JobSummary {
  std::size_t paths = 0;  // runs of the pen down: a move followed by lines or curves, every pass and copy counted
  double widthMm = 0;     // extent of everything cut along the plotter's x, mm; 0 without paths
  double heightMm = 0;    // along the plotter's y, mm
  // Where that extent lies from the plotter's own origin, mm; all 0 without paths.
  double leftMm = 0, bottomMm = 0, rightMm = 0, topMm = 0;
  int scalePercent = 100;  // the scale ("&") its first path is cut at, as the plug-in used it
};

// The summary of one job's bytes; stepMicrometres is the plotter step the
// job's coordinates count (100, 50, 25 or 10).
JobSummary summarizeJob(std::string_view bytes, int32_t stepMicrometres);

// The same read from a spool file that must hold exactly `bytes` bytes;
// nothing when it cannot be read or holds another number of bytes.
std::optional<JobSummary> summarizeJobFile(const std::string& path, std::uint64_t bytes, int32_t stepMicrometres);

// "12 paths, 110.0 x 113.0 mm" (a path, paths).
std::string describe(const JobSummary& summary);

}  // namespace hostapp
