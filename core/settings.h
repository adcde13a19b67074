// The settings record: every option of the cutting plug-in, its defaults, the
// settings file in the Windows directory and the saved-settings files "*.kxw"
// (the same sections in a file of the user's choosing). The registration-mark
// plug-in carries the same record over a shorter key set.
//
// Lengths are kept twice, in millimetres and in inches; whoever edits one also
// sets the other. The files hold most lengths as whole thousandths.
#pragma once

#include <cstdint>

class AttachList;
class MediaList;
class PlotterSpooler;

// One named cutting condition.
struct MediaCondition {
  char name[32];        // NUL-terminated, at most 31 bytes
  int32_t conditionNo;  // tool condition, 0..7 (shown and sent as 1..8)
  int32_t speed;        // 0..100 cm/s
  int32_t force;        // 0..100
  int32_t quality;      // 0..10
  int32_t lineType;     // 0 solid .. 8
  double pitchMM;       // pitch of a broken line, mm
  double pitchInch;     // the same pitch, inch
};

struct CutSettings {
  double PaperSizeX_mm, PaperSizeX_inch;  // valid area width
  double PaperSizeY_mm, PaperSizeY_inch;  // valid area height
  int32_t CompletePreView;
  int32_t Scale;   // percent
  int32_t Rotate;  // 0..3 = 0, 90, 180, 270 degrees
  int32_t CutFrame;  // weed border on
  double CutFrameMargin_mm, CutFrameMargin_inch;
  int32_t Tile;
  double TileOverlap_mm, TileOverlap_inch;
  int32_t NumOfCut;      // extra passes 0..4
  int32_t SelectMethod;  // 0 all, 1 by layer, 2 by colour
  int32_t OutPutMethod;  // 0 plotter, 1 set now, 2 by layer, 3 by colour
  AttachList* attachList;       // the running command's; not persisted, not owned
  MediaCondition currentMedia;  // "Set now"; its name is not persisted
  char DefaultMedia[32];
  int32_t SortType;  // 0..4
  int32_t Offset;
  double OffsetX_mm, OffsetX_inch, OffsetY_mm, OffsetY_inch;
  int32_t UseDocumentOrg;
  int32_t SelectedItem;     // selected objects only
  int32_t NotDisableLayer;  // hidden layers too
  int32_t MediaFeed;
  int32_t FeedType;  // 0 from the end point, 1 from the origin
  double FeedSize_mm, FeedSize_inch;
  int32_t CrossCut;
  int32_t MatrixCopy;
  int32_t Num_Copy_X;
  double CopyOffset_X_mm, CopyOffset_X_inch;
  int32_t lNum_Copy_Y;
  double CopyOffset_Y_mm, CopyOffset_Y_inch;
  char Driver[256];    // the chosen plotter queue
  int32_t StepSize;    // 0..3 = 100, 50, 25, 10 micrometres
  int32_t ScaleUnit;   // 0 mm, 1 inch
  int32_t PlotterType; // 0 flatbed, 1 friction feed
  char DefMediaDir[260];  // default condition folder, no trailing backslash
  char MediaDir[260];     // user condition folder (the one commands load)
  char ResistDir[260];    // where the Save / Load file dialogs start
  int32_t Kelvo_use;
  int32_t Kelvo_mode;   // 1 two marks, 2 three, 3 four, 4 area
  int32_t Kelvo_media;  // 0 normal, 1 rotated
  int32_t Kelvo_hairetu;
  int32_t Kelvo_hairetuX, Kelvo_hairetuY;  // align counts
  int32_t Kelvo_block;
  int32_t Kelvo_blockmm;    // whole mm
  float Kelvo_blockinch;
  int32_t Kelvo_hosei;      // correct on
  int32_t Kelvo_hoseipat;   // 1 auto-correct, 2 size specified
  float Kelvo_hoseix;       // correction size x, mm
  float hoseixInch;         // Kelvo_hoseix in inches; not persisted
  float Kelvo_hoseiy;
  float hoseiyInch;
  int32_t Kelvo_send;
  int32_t markShape;        // from the document's marks record
  float markLength;         // mm
  float markThickness;      // mm
  char markTextMM[255];
  char markTextInch[255];
  float measuredDistanceX, measuredDistanceY;  // mm
  int32_t markRecordFound;
  float autoCorrectX, autoCorrectY;  // mm
  int32_t intermediateMarks;
  int32_t feedDirection;
  float intermediateStep;  // mm
  char settingsPath[260];
  PlotterSpooler* spooler;  // the running command's; not persisted
  MediaList* mediaList;     // the running command's; not persisted
  int32_t overrideActive;   // registration-mark mode has replaced the five values below
  int32_t savedScale, savedRotate, savedCutFrame, savedTile, savedMatrixCopy;
};

int initSettings(CutSettings* settings);
int setBaseDefaults(CutSettings* settings);
int setOutputDefaults(CutSettings* settings);
int setOptionDefaults(CutSettings* settings);
int setPlotterDefaults(CutSettings* settings);
int setKelvoDefaults(CutSettings* settings);

// Tells the user one thing a read or a save of a settings file found: one
// line of text, without its end.
using SettingsNote = void (*)(const char* text);

// Null path: the settings file at settingsPath. Answers 1 when read, 0 when the
// file is missing or its header differs (the record is then unchanged). A
// value outside the dialogs' range reads as the missing-key default. With a
// note, tells why a file that is there was not read, and each value from the
// file that the record does not hold as read (key, value read, value used).
int readSettings(CutSettings* settings, const char* path, SettingsNote note = nullptr);
// Null path: the settings file. Answers 1 when every key was written, 0 when a
// write failed (the keys before it may stand in the file).
int writeSettings(const CutSettings* settings, const char* path);
// Shut-down's save to the settings file at settingsPath, in one change of
// the file under its lock: only the keys whose values differ from asRead
// (the record as start-up read it; null: every key), and every key the file
// lacks, so that what other processes saved meanwhile stands; and the block
// distance's inch form where the file holds one the reader replaced beside
// the millimetres start-up took. A file whose header is not ours but which
// holds settings is first kept beside it under a name that says why, its
// unread sections dropped and every key written; the note then says where
// the copy is. When it cannot be kept, nothing is saved: the note says why
// and the change ends as a failed write, which the host tells as it tells
// any other. Answers 1 when saved, 0 when not (the file as it was).
int saveSettings(const CutSettings* settings, const CutSettings* asRead, SettingsNote note);
// Inside a change of the settings file at file: a file whose header is not
// ours but which holds settings makes way for our writes only once it is
// kept beside it under a name that says why; its unread sections are then
// dropped. Answers 1 when the change may go on (keep->copy names the copy,
// empty when none was needed); 0 when it could not be kept: the note says
// why and the change is ended as a failed write, the file as it was.
struct UnreadFileKeep {
  char why[512];
  char copy[260];
};
int keepUnreadSettingsFile(const char* file, SettingsNote note, UnreadFileKeep* keep);
// After the change: the note says where the copy is, or, when the change
// failed, the copy goes (the file it copies is still there).
void endUnreadSettingsFileKeep(const char* file, const UnreadFileKeep& keep, bool changed, SettingsNote note);
// The header and ScaleUnit alone, in one change of the file; a settings file
// that was not read is left to shut-down's save.
int writeScaleUnit(const CutSettings* settings);
// The [Generic] header every settings file carries: 1 when the file at path
// holds exactly this product, type and version; writing answers 1 when all
// three keys were written.
int settingsHeaderMatches(const char* path);
// The first key of this build's settings sections that the file lacks, or
// whose number is empty (a file cut short): answers 1 with its section
// and name, 0 when the file holds every key a write puts there.
int findMissingSettingsKey(const char* path, const char** section, const char** key);
int writeSettingsHeader(const char* path);

// The inch form of a distance between blocks typed in millimetres, as the
// record keeps it beside them. A distance the dialog takes in millimetres
// (10 to 300 whole mm) lies inside the range it takes in inch, so that it
// takes it in inch too; one it refuses stays outside, refused in both.
float blockInchFromMM(double mm);

int copySettings(CutSettings* destination, const CutSettings* source);
int copySettingsObjects(CutSettings* destination, const CutSettings* source);
int destroySettingsObjects(CutSettings* settings);

MediaCondition* initNewMedia(MediaCondition* condition);
MediaCondition* initMediaValues(MediaCondition* condition);
void copyMediaCondition(MediaCondition* destination, const MediaCondition* source);
void copyMediaValues(MediaCondition* destination, const MediaCondition* source);

// Whole thousandths of a length as the files hold them. A tolerance far below
// a thousandth keeps values such as 10.03 from reading back as 10.029.
int32_t toThousandths(double value);
