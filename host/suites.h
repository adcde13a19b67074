// The host suites a plug-in holds while it handles a message, and their
// acquisition around each message. Only the outermost acquisition acquires and
// only the matching outermost release releases: a dialog's init proc that
// acquires once more inside a command costs nothing but must be matched.
#pragma once

#include "platform/sdk/adm_basic.h"
#include "platform/sdk/adm_dialog.h"
#include "platform/sdk/adm_drawer.h"
#include "platform/sdk/adm_entry.h"
#include "platform/sdk/adm_icon.h"
#include "platform/sdk/adm_item.h"
#include "platform/sdk/adm_list.h"
#include "platform/sdk/adm_notifier.h"
#include "platform/sdk/adm_tracker.h"
#include "platform/sdk/ai_art.h"
#include "platform/sdk/ai_art_set.h"
#include "platform/sdk/ai_art_style.h"
#include "platform/sdk/ai_context.h"
#include "platform/sdk/ai_color_conversion.h"
#include "platform/sdk/ai_custom_color.h"
#include "platform/sdk/ai_document.h"
#include "platform/sdk/ai_layer.h"
#include "platform/sdk/ai_matching_art.h"
#include "platform/sdk/ai_file_path.h"
#include "platform/sdk/ai_menu.h"
#include "platform/sdk/ai_notifier.h"
#include "platform/sdk/ai_path.h"
#include "platform/sdk/ai_path_style.h"
#include "platform/sdk/ai_text.h"
#include "platform/sdk/ai_unicode_string.h"
#include "platform/sdk/ai_user.h"
#include "platform/sdk/basic_suite.h"
#include "platform/sdk/sp_suites.h"

struct SuiteRow {
  const char* name;
  int32_t version;
  const void** receiver;  // where the suite lands; null rows are skipped
};

// Suites with a declared interface.
extern const SPBlocksSuite* sSPBlocks;
extern const SPAccessSuite* sSPAccess;
extern const SPPluginsSuite* sSPPlugins;
extern const AIMenuSuite* sAIMenu;
extern const AIUserSuite* sAIUser;
extern const AINotifierSuite* sAINotifier;
extern const ADMBasicSuite* sADMBasic;
extern const ADMDialogSuite* sADMDialog;
extern const ADMItemSuite* sADMItem;
extern const ADMIconSuite* sADMIcon;
extern const ADMNotifierSuite* sADMNotifier;
extern const ADMDrawerSuite* sADMDrawer;
extern const AIArtSuite* sAIArt;
extern const AIPathSuite* sAIPath;
extern const AILayerSuite* sAILayer;
extern const AIPathStyleSuite* sAIPathStyle;
extern const AIArtSetSuite* sAIArtSet;
extern const AIArtStyleSuite* sAIArtStyle;
extern const AICustomColorSuite* sAICustomColor;
extern const AIColorConversionSuite* sAIColorConversion;
extern const AIDocumentSuite* sAIDocument;
extern const AIUnicodeStringSuite* sAIUnicodeString;
extern const AITextFrameSuite* sAITextFrame;
extern const ATETextRangeSuite* sATETextRange;
extern const AITextRunSuite* sAITextRun;
extern const AIMatchingArtSuite* sAIMatchingArt;
extern const AIContextSuite* sAIContext;
// Suites every build acquires whose calls are declared where they are used.
extern const void* sAIFixedMath;
extern const void* sAIPreference;
extern const void* sAIUndo;
extern const void* sAIRealMath;
extern const void* sAIActionManager;
extern const void* sAIGroup;
extern const void* sAIRuntime;
extern const ADMListSuite* sADMList;
extern const void* sADMDialogGroup;
extern const ADMEntrySuite* sADMEntry;
extern const ADMTrackerSuite* sADMTracker;
extern const void* sAIFileFormat;
extern const AIFilePathSuite* sAIFilePath;
extern const void* sATECharFeatures;
extern const void* sAITextPath;

extern const BasicSuite* sBasic;  // the message's basic suite, kept for the whole message

extern const SuiteRow kSuitesCutCS2[], kSuitesCut10[], kSuitesCut9[], kSuitesCut8[];
extern const SuiteRow kSuitesMarksCS2[], kSuitesMarks10[], kSuitesMarks9[], kSuitesMarks8[];
extern const int32_t kSuitesCutCS2Count, kSuitesCut10Count, kSuitesCut9Count, kSuitesCut8Count;
extern const int32_t kSuitesMarksCS2Count, kSuitesMarks10Count, kSuitesMarks9Count, kSuitesMarks8Count;

// Answers 0 or the first failing code. Rows are acquired in table order only
// when nothing is held yet; the nesting counter rises in every case.
HostErr acquireSuites(const BasicSuite* basic);
// Answers 0 or the first failing code. Rows are released only by the release
// that matches the outermost acquisition; the counter falls in every case.
HostErr releaseSuites(const BasicSuite* basic);
int32_t suiteNesting();
void resetSuiteNesting();  // "Reload": the host may have dropped what we held
