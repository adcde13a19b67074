// One line per delivered job; reading its spool file back costs one pass
// over the job's bytes, a piece at a time.
#include "hostapp/job_lines.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "hostapp/job_summary.h"

namespace hostapp {
namespace {

// The plotter cuts only inside its valid area, measured from its origin, and
// a job that reaches beyond is sent whole: the user is told, with the
// settings that would fit it. The job's own commands say where the cut lands.
void noteOversize(const JobSummary& cut, const ValidArea& area, std::ostream& err) {
  if (cut.paths == 0) return;
  const bool tooLarge = cut.widthMm > area.xMm || cut.heightMm > area.yMm;
  if (!tooLarge && cut.leftMm >= 0 && cut.bottomMm >= 0 && cut.rightMm <= area.xMm && cut.topMm <= area.yMm)
    return;
  char text[240];
  if (tooLarge) {
    std::snprintf(text, sizeof text, "%.1f x %.1f mm exceeds the valid area of %.1f x %.1f mm", cut.widthMm,
                  cut.heightMm, area.xMm, area.yMm);
  } else {
    std::snprintf(text, sizeof text,
                  "%.1f x %.1f mm lands from %.1f to %.1f mm across and %.1f to %.1f mm up, beyond the valid area "
                  "of %.1f x %.1f mm from the plotter's origin,",
                  cut.widthMm, cut.heightMm, cut.leftMm, cut.rightMm, cut.bottomMm, cut.topMm, area.xMm, area.yMm);
  }
  err << "orvanta: note: the plot of " << text << " and is cut only where it lies inside: ";
  if (!tooLarge) {
    err << "check the offset (Offset, OffsetX_mm and OffsetY_mm in [Option] of the settings file) and the "
           "document origin (UseDocumentOrg)\n";
    return;
  }
  err << "turn tiling on (Tile=1 in [Base] of the settings file)";
  const double fit = std::min(area.xMm / cut.widthMm, area.yMm / cut.heightMm);
  const int scale = static_cast<int>(cut.scalePercent * fit);
  if (scale >= 25) err << " or scale it to fit (Scale=" << scale << " or less)";
  err << '\n';
}

}  // namespace

void tellJob(const winstub::SpooledJob& job, const PlotSettings& settings, std::ostream& out, std::ostream& err) {
  const std::string& where = job.dataPath.empty() ? job.port : job.dataPath;
  out << job.queue << ": " << where << " (" << job.bytes << " bytes, " << job.writes.size() << " lines";
  std::optional<JobSummary> cut;
  if (!job.metaPath.empty()) cut = summarizeJobFile(job.dataPath, job.bytes, settings.stepMicrometres);
  if (cut) out << ", " << describe(*cut);
  out << ")\n";
  // An interrupt ends the program without flushing what is buffered.
  out.flush();
  if (cut) noteOversize(*cut, settings.area, err);
}

JobLines::JobLines(const PlotSettings* settings, std::ostream& out, std::ostream& err) {
  winstub::setJobSink([settings, &out, &err](const winstub::SpooledJob& job) { tellJob(job, *settings, out, err); });
}

JobLines::~JobLines() { winstub::setJobSink(nullptr); }

}  // namespace hostapp
