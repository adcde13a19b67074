// Registration-mark mode: while marks are used a plot is placed by the
// document origin at full size, unrotated, with no weed border, tiling or
// matrix copies. The record's override block (`overrideActive` and the five
// saved values) is the one owner of the user's own values while they are
// replaced:
//  - the persistent record never holds the forced values between commands:
//    the output command forces them for its plot and gives them back;
//  - the settings dialog forces them in its working copy (so the dialog and
//    its plot show them) and puts the user's values back before anything is
//    copied to the persistent record or saved to a file;
//  - leaving the mode gives back what the user had, once, and only while the
//    override is active.
#pragma once

struct CutSettings;

// Keeps the five values aside without forcing anything.
void keepUserLayout(CutSettings* settings);
// Forces the mode's values; the user's values are kept first unless the
// override is active already (so entering twice never keeps forced values).
void enterMarkMode(CutSettings* settings);
// While the override is active: the five values the settings hold now
// become the user's kept ones (defaults restored under the mode), and the
// mode's values are forced again. Nothing otherwise.
void keepAsUserLayout(CutSettings* settings);
// Gives the user's values back and clears the override; nothing when it is
// not active.
void leaveMarkMode(CutSettings* settings);
// The user's values back into the five fields while the override is active;
// the override itself stays.
void putUserLayoutBack(CutSettings* settings);
