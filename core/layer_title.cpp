// Reading layer titles through the build's layer interface. The CS2 cutting
// build binds the layer suite whose titles are host Unicode strings and
// converts them with the Unicode string suite; every other build binds the one
// with length-prefixed titles.
#include "core/layer_title.h"

#include "core/strings.h"
#include "host/build_config.h"
#include "host/suites.h"

int readLayerTitle(AILayerHandle layer, char* title, size_t capacity) {
  if (title == nullptr || capacity == 0) return 0;
  title[0] = 0;
  if (sAILayer == nullptr) return 0;
  if (isCS2() && isCutting()) {
    HostUnichar wide[kLayerTitleCapacity];
    if (sAILayer->GetLayerTitleUnicode == nullptr || sAIUnicodeString == nullptr ||
        sAILayer->GetLayerTitleUnicode(layer, wide, static_cast<int32_t>(kLayerTitleCapacity)) != kNoErr)
      return 0;
    int32_t room = capacity > 0x7fffffff ? 0x7fffffff : static_cast<int32_t>(capacity);
    if (sAIUnicodeString->ToPlatformText(wide, title, room, nullptr) != kNoErr) {
      title[0] = 0;
      return 0;
    }
    return 1;
  }
  PascalString pascal = {0};
  if (sAILayer->GetLayerTitle == nullptr || sAILayer->GetLayerTitle(layer, pascal) != kNoErr) return 0;
  char text[256];
  copyPascalToCString(text, pascal);
  copyBounded(title, capacity, text);
  return 1;
}
