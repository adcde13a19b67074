// The page tables of the settings dialog: every control of each page, which
// the shell moves into place, shows and hides as one.
#include <cstddef>

#include "resources/main_dialog_ids.h"
#include "ui/pages.h"

namespace {

// Output Settings page. Its table holds both lists, the condition editor and the assignment
// controls together. Which of them are actually visible is decided afterwards by
// updateSelectionControls and updateConditionControls.
const int32_t kOutputPage[] = {
    kIdcOutputSelectionLabel, kIdcOutputSelection, kIdcOutputConditionsLabel, kIdcOutputConditions, kIdcPlotHeader,
    kIdcLayerNameHeader, kIdcRgbHeader, kIdcCmykHeader, kIdcLayerList, kIdcColorList, kIdcMediaNameHeader,
    kIdcCondNoLabel, kIdcCondNo, kIdcSpeedLabel, kIdcSpeed, kIdcSpeedUnit, kIdcForceLabel, kIdcForce,
    kIdcQualityLabel, kIdcQuality, kIdcLineTypeLabel, kIdcLineType, kIdcPitchLabel, kIdcPitch, kIdcPitchUnit,
    kIdcLoadMedia, kIdcAddToList, kIdcAssignMedia, kIdcDefaultMediaLabel, kIdcDefaultMedia, kIdcEditList};
// Options page: object sort, origin and offset, selected objects and hidden layers, media feed,
// cross cut and the matrix copy counts and margins.
const int32_t kOptionsPage[] = {
    kIdcSortLabel, kIdcSort, kIdcUseDocumentOrigin, kIdcOffsetFrame, kIdcOffset, kIdcOffsetXLabel, kIdcOffsetX,
    kIdcOffsetXUnit, kIdcOffsetYLabel, kIdcOffsetY, kIdcOffsetYUnit, kIdcSelectedObjects, kIdcHiddenLayers,
    kIdcFeedFrame, kIdcFeedMedium, kIdcFeedFromEnd, kIdcFeedFromOrigin, kIdcFeedSize, kIdcFeedSizeUnit,
    kIdcCrossCut, kIdcMatrixFrame, kIdcMatrixCopy, kIdcCopyXLabel, kIdcCopyCountX, kIdcCopyXSuffix,
    kIdcCopyMarginXLabel, kIdcCopyMarginX, kIdcCopyMarginXUnit, kIdcCopyYLabel, kIdcCopyCountY, kIdcCopyYSuffix,
    kIdcCopyMarginYLabel, kIdcCopyMarginY, kIdcCopyMarginYUnit};
// Plotter Settings page: output target, step size, unit, plotter type and the folder and save/load
// controls.
const int32_t kPlotterPage[] = {kIdcOutputToLabel, kIdcOutputTo, kIdcStepSizeLabel, kIdcStepSize,
                                kIdcUnitLabel,     kIdcUnit,     kIdcPlotterFrame,  kIdcFlatbed,
                                kIdcFrictionFeed,  kIdcFolderSettings, kIdcSaveLoad};
// Registration Marks page: mark count and area, loading direction, alignment, block distance,
// correction and the marks text.
const int32_t kMarksPage[] = {
    kIdcUseMarks, kIdcMarkCountFrame, kIdcMarkCount2, kIdcMarkCount3, kIdcMarkCount4, kIdcMarkArea,
    kIdcLoadingFrame, kIdcLoadNormal, kIdcLoadRotated, kIdcAlign, kIdcAlignFrame, kIdcAlignXLabel, kIdcAlignX,
    kIdcAlignXSuffix, kIdcAlignYLabel, kIdcAlignY, kIdcAlignYSuffix, kIdcBlockDistanceCheck, kIdcBlockDistance,
    kIdcBlockDistanceUnit, kIdcMarksSpare, kIdcCorrect, kIdcCorrectFrame, kIdcAutoCorrect, kIdcSizeSpecified,
    kIdcCorrectX, kIdcCorrectXUnit, kIdcCorrectY, kIdcCorrectYUnit, kIdcSendMarkConditions, kIdcMarkText,
    kIdcMarkTextFrame, kIdcMarksUnused1, kIdcMarksUnused2};

// The count is taken from the array's own length N, so adding or removing an id in a page array
// can never leave the table's count out of step.
template <size_t N>
constexpr PageTable table(const int32_t (&ids)[N], int32_t anchor) {
  // Aggregate order follows PageTable: the ids pointer, then the count, then the anchor.
  return {ids, static_cast<int32_t>(N), anchor};
}

}  // namespace

// Indexed by page number: 0 Output, 1 Options, 2 Plotter, 3 Marks. PreviewDrawProc switches to
// page 1 when the layout fails, so the Options table must stay at index 1. In each of the four
// tables the anchor is also the first id listed.
const PageTable kPageTables[4] = {table(kOutputPage, kIdcOutputSelectionLabel), table(kOptionsPage, kIdcSortLabel),
                                  table(kPlotterPage, kIdcOutputToLabel), table(kMarksPage, kIdcUseMarks)};
