// The settings a plot runs with, as far as the command line's words on it
// depend on them: the layers and the selection it cuts (the notes before
// it), the valid area and the plotter step (each job's line and note).
// `plot` reads them from the settings file as the cutting plug-in reads it at
// start-up; `settings` from the settings dialog's controls as its "Output to
// Plotter..." is pressed, since that plot uses the dialog's values, which no
// file holds yet. Neither reads the plug-in's memory.
#pragma once

#include <cstdint>
#include <string>

#include "hostapp/plot_notes.h"

namespace hostapp {

namespace adm {
class DialogManager;
struct Dialog;
}  // namespace adm

// The plotter cuts only inside its valid area, measured from its origin.
struct ValidArea {
  double xMm = 1000;  // across, mm; the plug-in's default
  double yMm = 600;   // up, mm
};

struct PlotSettings {
  PlotChoice choice;
  ValidArea area;
  int32_t stepMicrometres = 100;  // the plotter step the job's coordinates count: 100, 50, 25 or 10
};

// As the plug-in reads the settings file (a Windows path) at start-up: a
// file it does not read for its header, or none, gives its defaults, and a
// valid area outside the range the dialog allows its default's.
PlotSettings readPlotSettings(const std::string& settingsFile);

// What the open settings dialog's controls show now: the boxes for selected
// objects and hidden layers, what is cut (all, by layer with each layer's
// output, by stroke colour), the valid area in the dialog's unit (as shown: whole mm or inches
// to the hundredth) and the step size. A value whose control the dialog
// lacks stays as *settings holds it.
void readPlotSettings(adm::DialogManager& dialogs, const adm::Dialog& dialog, PlotSettings* settings);

}  // namespace hostapp
