// Numbers of the cutting plug-in's settings dialog, its items, the menus that
// fill its popups and lists, and the ADM names it opens under. One set for
// every build. The item numbers are grouped by region: the left column 20xx,
// the pages 21xx to 24xx, the bottom row 25xx (OK and Cancel keep 1 and 2, so
// Escape and the close box reach Cancel's procedure).
#pragma once

#include <cstdint>

constexpr int32_t kDlgMain = 16502;
#define kAdmMain "MIROLANT ZRV318 IDD_ORVANTA"         // host CS2
#define kAdmMainOld "MIROLANT ZRV318 IDD_ORVANTA_MAIN"  // hosts 8 to 10

// ---- Left column ---------------------------------------------------------------
constexpr int32_t kIdcPageLabel = 2001;
constexpr int32_t kIdcPageList = 2002;
constexpr int32_t kIdcMediumPicture = 2003;
constexpr int32_t kIdcPreview = 2004;
constexpr int32_t kIdcYAxisArrow = 2005;
constexpr int32_t kIdcXAxisArrow = 2006;
constexpr int32_t kIdcUpdatePreview = 2007;
constexpr int32_t kIdcValidAreaLabel = 2008;
constexpr int32_t kIdcValidAreaXLabel = 2009;
constexpr int32_t kIdcValidAreaX = 2010;
constexpr int32_t kIdcValidAreaXUnit = 2011;
constexpr int32_t kIdcValidAreaYLabel = 2012;
constexpr int32_t kIdcValidAreaY = 2013;
constexpr int32_t kIdcValidAreaYUnit = 2014;
constexpr int32_t kIdcCompletePreview = 2015;
constexpr int32_t kIdcScaleLabel = 2016;
constexpr int32_t kIdcScale = 2017;
constexpr int32_t kIdcScalePercent = 2018;
constexpr int32_t kIdcRotateLabel = 2019;
constexpr int32_t kIdcRotate = 2020;
constexpr int32_t kIdcWeedBorder = 2021;
constexpr int32_t kIdcWeedMarginLabel = 2022;
constexpr int32_t kIdcWeedMargin = 2023;
constexpr int32_t kIdcWeedMarginUnit = 2024;
constexpr int32_t kIdcTiling = 2025;
constexpr int32_t kIdcTileOverlapLabel = 2026;
constexpr int32_t kIdcTileOverlap = 2027;
constexpr int32_t kIdcTileOverlapUnit = 2028;
constexpr int32_t kIdcRepeatLabel = 2029;
constexpr int32_t kIdcRepeat = 2030;
constexpr int32_t kIdcSeparator = 2031;

// ---- Page 0: Output Settings ----------------------------------------------------
constexpr int32_t kIdcOutputSelectionLabel = 2101;  // the page's anchor
constexpr int32_t kIdcOutputSelection = 2102;
constexpr int32_t kIdcOutputConditionsLabel = 2103;
constexpr int32_t kIdcOutputConditions = 2104;
constexpr int32_t kIdcPlotHeader = 2105;
constexpr int32_t kIdcLayerNameHeader = 2106;
constexpr int32_t kIdcRgbHeader = 2107;   // takes the place of the layer name header
constexpr int32_t kIdcCmykHeader = 2108;  // the same
constexpr int32_t kIdcLayerList = 2109;
constexpr int32_t kIdcColorList = 2110;   // takes the place of the layer list
constexpr int32_t kIdcMediaNameHeader = 2111;  // takes the place of the "Cond. No." label
constexpr int32_t kIdcCondNoLabel = 2112;
constexpr int32_t kIdcCondNo = 2113;
constexpr int32_t kIdcSpeedLabel = 2114;
constexpr int32_t kIdcSpeed = 2115;
constexpr int32_t kIdcSpeedUnit = 2116;
constexpr int32_t kIdcForceLabel = 2117;
constexpr int32_t kIdcForce = 2118;
constexpr int32_t kIdcQualityLabel = 2119;
constexpr int32_t kIdcQuality = 2120;
constexpr int32_t kIdcLineTypeLabel = 2121;
constexpr int32_t kIdcLineType = 2122;
constexpr int32_t kIdcPitchLabel = 2123;
constexpr int32_t kIdcPitch = 2124;
constexpr int32_t kIdcPitchUnit = 2125;
constexpr int32_t kIdcLoadMedia = 2126;
constexpr int32_t kIdcAddToList = 2127;
constexpr int32_t kIdcAssignMedia = 2128;
constexpr int32_t kIdcDefaultMediaLabel = 2129;
constexpr int32_t kIdcDefaultMedia = 2130;
constexpr int32_t kIdcEditList = 2131;

// ---- Page 1: Options --------------------------------------------------------------
constexpr int32_t kIdcSortLabel = 2201;  // the page's anchor
constexpr int32_t kIdcSort = 2202;
constexpr int32_t kIdcUseDocumentOrigin = 2203;
constexpr int32_t kIdcOffsetFrame = 2204;
constexpr int32_t kIdcOffset = 2205;
constexpr int32_t kIdcOffsetXLabel = 2206;
constexpr int32_t kIdcOffsetX = 2207;
constexpr int32_t kIdcOffsetXUnit = 2208;
constexpr int32_t kIdcOffsetYLabel = 2209;
constexpr int32_t kIdcOffsetY = 2210;
constexpr int32_t kIdcOffsetYUnit = 2211;
constexpr int32_t kIdcSelectedObjects = 2212;
constexpr int32_t kIdcHiddenLayers = 2213;
constexpr int32_t kIdcFeedFrame = 2214;
constexpr int32_t kIdcFeedMedium = 2215;
constexpr int32_t kIdcFeedFromEnd = 2216;
constexpr int32_t kIdcFeedFromOrigin = 2217;
constexpr int32_t kIdcFeedSize = 2218;
constexpr int32_t kIdcFeedSizeUnit = 2219;
constexpr int32_t kIdcCrossCut = 2220;
constexpr int32_t kIdcMatrixFrame = 2221;
constexpr int32_t kIdcMatrixCopy = 2222;
constexpr int32_t kIdcCopyXLabel = 2223;
constexpr int32_t kIdcCopyCountX = 2224;
constexpr int32_t kIdcCopyXSuffix = 2225;  // "row(s)"
constexpr int32_t kIdcCopyMarginXLabel = 2226;
constexpr int32_t kIdcCopyMarginX = 2227;
constexpr int32_t kIdcCopyMarginXUnit = 2228;
constexpr int32_t kIdcCopyYLabel = 2229;
constexpr int32_t kIdcCopyCountY = 2230;
constexpr int32_t kIdcCopyYSuffix = 2231;  // "line(s)"
constexpr int32_t kIdcCopyMarginYLabel = 2232;
constexpr int32_t kIdcCopyMarginY = 2233;
constexpr int32_t kIdcCopyMarginYUnit = 2234;

// ---- Page 2: Plotter Settings -------------------------------------------------------
constexpr int32_t kIdcOutputToLabel = 2301;  // the page's anchor
constexpr int32_t kIdcOutputTo = 2302;
constexpr int32_t kIdcStepSizeLabel = 2303;
constexpr int32_t kIdcStepSize = 2304;
constexpr int32_t kIdcUnitLabel = 2305;
constexpr int32_t kIdcUnit = 2306;
constexpr int32_t kIdcPlotterFrame = 2307;
constexpr int32_t kIdcFlatbed = 2308;
constexpr int32_t kIdcFrictionFeed = 2309;
constexpr int32_t kIdcFolderSettings = 2310;
constexpr int32_t kIdcSaveLoad = 2311;

// ---- Page 3: Registration Marks ---------------------------------------------------
constexpr int32_t kIdcUseMarks = 2401;  // the page's anchor
constexpr int32_t kIdcMarkCountFrame = 2402;
constexpr int32_t kIdcMarkCount2 = 2403;
constexpr int32_t kIdcMarkCount3 = 2404;
constexpr int32_t kIdcMarkCount4 = 2405;
constexpr int32_t kIdcMarkArea = 2406;
constexpr int32_t kIdcLoadingFrame = 2407;
constexpr int32_t kIdcLoadNormal = 2408;
constexpr int32_t kIdcLoadRotated = 2409;
constexpr int32_t kIdcAlign = 2410;
constexpr int32_t kIdcAlignFrame = 2411;
constexpr int32_t kIdcAlignXLabel = 2412;
constexpr int32_t kIdcAlignX = 2413;
constexpr int32_t kIdcAlignXSuffix = 2414;  // "Column(s)"
constexpr int32_t kIdcAlignYLabel = 2415;
constexpr int32_t kIdcAlignY = 2416;
constexpr int32_t kIdcAlignYSuffix = 2417;  // "Row(s)"
constexpr int32_t kIdcBlockDistanceCheck = 2418;
constexpr int32_t kIdcBlockDistance = 2419;
constexpr int32_t kIdcBlockDistanceUnit = 2420;
constexpr int32_t kIdcMarksSpare = 2421;  // an empty label
constexpr int32_t kIdcCorrect = 2422;
constexpr int32_t kIdcCorrectFrame = 2423;
constexpr int32_t kIdcAutoCorrect = 2424;
constexpr int32_t kIdcSizeSpecified = 2425;
constexpr int32_t kIdcCorrectX = 2426;
constexpr int32_t kIdcCorrectXUnit = 2427;
constexpr int32_t kIdcCorrectY = 2428;
constexpr int32_t kIdcCorrectYUnit = 2429;
constexpr int32_t kIdcSendMarkConditions = 2430;
constexpr int32_t kIdcMarkText = 2431;
constexpr int32_t kIdcMarkTextFrame = 2432;
// Two numbers the page's table names that the dialog resource does not hold.
constexpr int32_t kIdcMarksUnused1 = 2433;
constexpr int32_t kIdcMarksUnused2 = 2434;

// ---- Bottom row ----------------------------------------------------------------------
constexpr int32_t kIdcMainOk = 1;
constexpr int32_t kIdcMainCancel = 2;
constexpr int32_t kIdcAbout = 2501;
constexpr int32_t kIdcOutputButton = 2502;
constexpr int32_t kIdcRestoreDefaults = 2503;
constexpr int32_t kIdcMainDummy = 2504;  // hidden default button

// ---- Menus that fill the popups and lists -----------------------------------------
constexpr int32_t kMenuPages = 16601;
constexpr int32_t kMenuRotate = 16602;
constexpr int32_t kMenuRepeat = 16603;
constexpr int32_t kMenuOutputSelection = 16604;
constexpr int32_t kMenuOutputConditions = 16605;
constexpr int32_t kMenuCondNo = 16606;
constexpr int32_t kMenuLineType = 16607;
constexpr int32_t kMenuSortFlatbed = 16608;
constexpr int32_t kMenuSortFriction = 16609;
constexpr int32_t kMenuStepSizeMM = 16610;
constexpr int32_t kMenuStepSizeInch = 16611;
constexpr int32_t kMenuUnit = 16612;
