// The command line's word on each job the plot delivers: one line on the
// output stream saying where it went and what it cuts, and a note on the
// error stream when that reaches beyond the valid area. Told as the spooler
// delivers the job, while the plot (and the settings dialog it runs from)
// goes on, so that an interrupt later loses nothing already delivered.
#pragma once

#include <ostream>

#include "hostapp/plot_settings.h"
#include "platform/win/machine.h"

namespace hostapp {

// The job's line and, when its bytes can be read back from its spool file,
// what it cuts (a device or socket keeps nothing to read), with the note
// when that exceeds the valid area. The output stream is flushed.
void tellJob(const winstub::SpooledJob& job, const PlotSettings& settings, std::ostream& out, std::ostream& err);

// While one lives, every job the spooler delivers is told at once with the
// settings *settings holds at that moment (not owned; it may change between
// jobs, as the settings dialog's values do between its plots).
class JobLines {
 public:
  JobLines(const PlotSettings* settings, std::ostream& out, std::ostream& err);
  ~JobLines();
  JobLines(const JobLines&) = delete;
  JobLines& operator=(const JobLines&) = delete;
};

}  // namespace hostapp
