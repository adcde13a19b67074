// The writers of a plot's print jobs in the plotter's language: the job
// header with its registration-mark sensing block, the tile header, the body
// pass with its cutting conditions and path commands, the origin of each
// matrix copy, and the job and tile trailers with the medium feed. Which
// writers run, in which order, is the plot's; a job carries ~10 lines of
// header and trailer and a few lines per object and pass.
#pragma once

#include <cstdint>

struct CutSettings;

// Every line goes to the settings' spooler in a write of its own
// (command_line.h). A writer answers 0 at the first line the spooler does not
// take whole and sends nothing more; CommandState::failure (output_iterator.h)
// tells why. A header that cannot open its job has shown the user why and
// left no job open; in every other case a writer's 0 leaves the job open
// (spooler->busy) and the caller must end it (PlotterSpooler::CloseJob), tell
// the user and stop the plot: the plotter did not get the whole job.

// Opens the job, then: the sensing block when Kelvo_use is on, the
// initialisation line, scale, rotation, origin and window. Sets the
// geometry's originX and originY and, without tiles and copies, feedBase.
// 1; 0 when the job cannot be opened (after the message "The specified
// Mirolant Plotter Driver could not be found.", no job open) or a line
// cannot be sent (job open).
int writeJobHeader(const CutSettings* settings);

// Opens the job of one tile: the initialisation line and the window of the
// valid area, no scale, rotation or origin. 1, or 0 as writeJobHeader.
int writeTileHeader(const CutSettings* settings);

// One walk over every object of the iteration (the tile's pieces in a tiled
// plot): cutting conditions, then "M", "D" and "BZ" lines; a path that starts
// where the pen is continues without a move. 1; 0 when a line cannot be
// sent or an object cannot be read (job open).
int writeBodyPass(const CutSettings* settings);

// The origin of the copy at the geometry's copyRow, copyCol. 1, or 0 when
// the line cannot be sent (job open).
int writeCopyOrigin(const CutSettings* settings);

// Resets (rotation, origin, window, scale, line type and pitch when they
// were sent), the feed, "M0,0,", the end line and, with registration marks,
// "TB0"; then closes the job. 1 when every line went out and the job closed
// cleanly; 0 when a line cannot be sent (nothing more sent, job open) or a
// close step failed (job closed).
int writeJobTrailer(const CutSettings* settings);

// Line type and pitch resets, the feed from the tile's right edge, "M0,0,",
// the end line; closes the job. 1, or 0 as writeJobTrailer.
int writeTileTrailer(const CutSettings* settings);

// The registration-mark sensing block (sent by writeJobHeader). 1, or 0 when
// a line cannot be sent.
int writeRegistrationMarkBlock(const CutSettings* settings);
