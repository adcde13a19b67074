// The paint of a path or compound path: fill and stroke with their paints,
// stroke width, dash, caps and joins. The paint kinds are the host's colour
// kinds: gray, four-colour (CMYK), three-colour (RGB), custom colours, and
// pattern and gradient, told by kind only. A compound path's paths share its
// style: setting any of them sets all. The AI Art Style Suite hands out the
// same record. The stand-in's document keeps no overprint, clipping or
// resolution: they read as 0 and whatever is set there is dropped. One table
// serves versions 4 (host 8), 5 and 8.
#pragma once

#include "platform/sdk/ai_types.h"

#define kAIPathStyleSuite "AI Path Style Suite"

// Paint kinds (AIPaint::kind).
constexpr int16_t kAIGrayPaint = 0;
constexpr int16_t kAIFourColorPaint = 1;
constexpr int16_t kAIPatternPaint = 2;
constexpr int16_t kAICustomPaint = 3;
constexpr int16_t kAIGradientPaint = 4;
constexpr int16_t kAIThreeColorPaint = 5;
constexpr int16_t kAINoPaint = 6;

// Only the members of `kind` are meaningful; the host writes the others as 0.
struct AIPaint {
  int16_t kind;                         // kAI...Paint
  AIReal gray;                          // gray: ink 0 (white) to 1 (black)
  AIReal cyan, magenta, yellow, black;  // four-colour: ink 0 to 1 (1 = 100 %)
  AIReal red, green, blue;              // three-colour: light 0 to 1 (1, 1, 1 = white)
  AICustomColorHandle custom;           // custom: the colour (AI Custom Color Suite)
  AIReal tint;                          // custom: 0 = the full colour to 1 = white
};

constexpr int16_t kAIButtCap = 0;
constexpr int16_t kAIRoundCap = 1;
constexpr int16_t kAISquareCap = 2;
constexpr int16_t kAIMiterJoin = 0;
constexpr int16_t kAIRoundJoin = 1;
constexpr int16_t kAIBevelJoin = 2;
constexpr int16_t kAIMaxDashCount = 8;  // a longer dash of a document reads as its first 8 lengths

struct AIPathStyle {
  HostBool filled;           // fill on; fill.kind is kAINoPaint when off
  AIPaint fill;
  HostBool fillOverprint;    // always reads 0
  HostBool stroked;          // stroke on; the stroke members matter only then
  AIPaint stroke;
  HostBool strokeOverprint;  // always reads 0
  AIReal strokeWidth;        // points, >= 0
  int16_t dashCount;         // lengths used in dash, 0 (solid) to kAIMaxDashCount
  AIReal dash[kAIMaxDashCount];  // points, alternately on and off
  AIReal dashOffset;         // points into the pattern where the stroke starts
  int16_t cap;               // kAI...Cap
  int16_t join;              // kAI...Join
  AIReal miterLimit;         // miter length over stroke width
  HostBool clip;             // always reads 0
  HostBool clipLock;         // always reads 0
  HostBool evenOdd;          // fill rule: 0 non-zero winding, 1 even-odd
  AIReal resolution;         // always reads 0
};

struct AIPathStyleSuite {
  // Paths and compound paths (and the paths inside one); other art answers
  // kWrongArtTypeErr.
  HostErr (*GetPathStyle)(AIArtHandle art, AIPathStyle* style);
  // A paint of kind kAINoPaint turns its side off, whatever filled or stroked
  // says. An unknown kind, cap or join, a dash count outside 0 to
  // kAIMaxDashCount or an unknown custom colour answers kBadParameterErr and
  // changes nothing.
  HostErr (*SetPathStyle)(AIArtHandle art, const AIPathStyle* style);
};
