// Suite acquisition around each message. A failed acquisition leaves the rows
// after the failing one unacquired; the matching release gives back exactly the
// rows that were acquired, so the host's counts stay balanced either way.
#include "host/suites.h"

#include "host/build_config.h"

const SPBlocksSuite* sSPBlocks;
const SPAccessSuite* sSPAccess;
const SPPluginsSuite* sSPPlugins;
const AIMenuSuite* sAIMenu;
const AIUserSuite* sAIUser;
const AINotifierSuite* sAINotifier;
const ADMBasicSuite* sADMBasic;
const ADMDialogSuite* sADMDialog;
const ADMItemSuite* sADMItem;
const ADMIconSuite* sADMIcon;
const ADMNotifierSuite* sADMNotifier;
const ADMDrawerSuite* sADMDrawer;
const AIArtSuite* sAIArt;
const AIPathSuite* sAIPath;
const AILayerSuite* sAILayer;
const AIPathStyleSuite* sAIPathStyle;
const AIArtSetSuite* sAIArtSet;
const AIArtStyleSuite* sAIArtStyle;
const AICustomColorSuite* sAICustomColor;
const AIColorConversionSuite* sAIColorConversion;
const AIDocumentSuite* sAIDocument;
const AIUnicodeStringSuite* sAIUnicodeString;
const AITextFrameSuite* sAITextFrame;
const ATETextRangeSuite* sATETextRange;
const AITextRunSuite* sAITextRun;
const AIMatchingArtSuite* sAIMatchingArt;
const AIContextSuite* sAIContext;
const void* sAIFixedMath;
const void* sAIPreference;
const void* sAIUndo;
const void* sAIRealMath;
const void* sAIActionManager;
const void* sAIGroup;
const void* sAIRuntime;
const ADMListSuite* sADMList;
const void* sADMDialogGroup;
const ADMEntrySuite* sADMEntry;
const ADMTrackerSuite* sADMTracker;
const void* sAIFileFormat;
const AIFilePathSuite* sAIFilePath;
const void* sATECharFeatures;
const void* sAITextPath;
const BasicSuite* sBasic;

namespace {

int16_t gNesting = 0;
// Rows [0, gAcquiredRows) are held: a failure at row k leaves k rows to give back.
int32_t gAcquiredRows = 0;

}  // namespace

HostErr acquireSuites(const BasicSuite* basic) {
  HostErr result = kNoErr;
  if (gNesting == 0) {
    const BuildConfig& config = build();
    gAcquiredRows = 0;
    for (int32_t i = 0; i < config.suiteRowCount; ++i) {
      const SuiteRow& row = config.suiteRows[i];
      if (row.receiver != nullptr) {
        result = basic->AcquireSuite(row.name, row.version, row.receiver);
        if (result != kNoErr) {
          *row.receiver = nullptr;
          break;
        }
      }
      gAcquiredRows = i + 1;
    }
  }
  ++gNesting;
  return result;
}

HostErr releaseSuites(const BasicSuite* basic) {
  HostErr result = kNoErr;
  if (gNesting == 1) {
    const BuildConfig& config = build();
    for (int32_t i = 0; i < gAcquiredRows; ++i) {
      const SuiteRow& row = config.suiteRows[i];
      if (row.receiver == nullptr) continue;
      result = basic->ReleaseSuite(row.name, row.version);
      if (result != kNoErr) {
        // The rows after this one stay held and keep their pointers.
        gAcquiredRows = 0;
        break;
      }
      *row.receiver = nullptr;
    }
    gAcquiredRows = 0;
  }
  --gNesting;
  return result;
}

int32_t suiteNesting() { return gNesting; }

void resetSuiteNesting() {
  gNesting = 0;
  gAcquiredRows = 0;
}
