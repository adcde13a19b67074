// The plot: checks that there is something to cut and a plotter to cut on,
// asks the user, orders the objects, lays out tiles or matrix copies and runs
// the command stream's writers, one print job per tile or one for everything.
#pragma once

struct CutSettings;

// settings null: the persistent record locked in the globals block. Answers 1
// when the plot ran to its end or the user cancelled at a tile; 0 when it
// stopped before writing, a job did not reach the plotter whole, the job
// would have cut nothing, or every confirmed page held nothing (the user
// has been told each time). A job that cannot be opened still answers 1: the
// header has told the user and the plot goes on; whether a job reached the
// queue is the spooler's to tell, not this answer's.
int outputToPlotter(CutSettings* settings);

// Whether the plot layout accepts the settings (the matrix copies fit the
// valid area); shows the layout's message when it does not.
int plotLayoutFits(CutSettings* settings);
