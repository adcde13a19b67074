// The reference rectangle: the one selected path of the document from which
// the marks are built. It qualifies with exactly four anchor points, each two
// neighbours (the fourth and the first included) sharing their x or their y
// exactly, and a width and a height that are not zero. Nothing else of the
// path counts: closed or open, straight or curved sides alike.
#pragma once

#include "platform/sdk/ai_types.h"

enum class ReferenceCheck { Found, NotFound, HostFailed };

// The selected paths of the document (other art is not looked at). Found:
// *art is the one selected path and anchors its four anchor points. NotFound:
// not exactly one selected path, or one that does not qualify. HostFailed:
// a query of the path failed, its code in *error.
ReferenceCheck findReferenceRectangle(AIArtHandle* art, AIRealPoint anchors[4], HostErr* error);

// The rule on four anchor points alone.
bool isReferenceRectangle(const AIRealPoint anchors[4]);
