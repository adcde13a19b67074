// ADM Drawer Suite: what a draw proc paints is recorded on its drawer, in
// order with the GDI operations on the drawer's device context, as the item's
// picture (see hostapp/adm/recording.h). Colours are the dialog manager's
// ADMColor numbers; the renderer gives them their shades.
#include "hostapp/suites/adm_support.h"
#include "hostapp/suites/suites.h"
#include "platform/sdk/adm_drawer.h"

namespace hostapp {
namespace {

// Each member's site is the suite's name literal joined with the member's name.
#define SITE(name) kADMDrawerSuite "." #name

// Enters the site, then finds the drawer behind the reference. It gives null without a manager or
// for a drawer the manager does not know, and the optional manager out-parameter lets callers
// record on that same manager.
adm::Drawer* enter(const char* site, ADMDrawerRef ref, adm::DialogManager** manager = nullptr) {
  adm::DialogManager* m = admEnter(site);
  if (manager != nullptr) *manager = m;
  return m ? m->drawer(ref) : nullptr;
}

// Records one operation in the drawer's colour; nothing without a rectangle.
void draw(const char* site, ADMDrawerRef ref, adm::DrawOp::Kind kind, const ADMRect* rect, std::string text = {},
          std::shared_ptr<const adm::Image> image = nullptr) {
  adm::DialogManager* m = nullptr;
  adm::Drawer* drawer = enter(site, ref, &m);
  // A null rectangle is how callers ask to draw nothing: the site has still been entered, but no
  // operation is recorded.
  if (drawer == nullptr || rect == nullptr) return;
  adm::DrawOp op{kind};
  // The colour is taken from the drawer at the time of the call, so a later SetADMColor does not
  // change what was already recorded.
  op.color = drawer->color;
  op.rect = *rect;
  op.text = std::move(text);
  op.image = std::move(image);
  m->record(*drawer, std::move(op));
}

ADMPortRef getPortRef(ADMDrawerRef ref) {
  adm::Drawer* drawer = enter(SITE(GetPortRef), ref);
  return drawer ? drawer->dc : nullptr;
}

void getBoundsRect(ADMDrawerRef ref, ADMRect* bounds) {
  adm::Drawer* drawer = enter(SITE(GetBoundsRect), ref);
  if (bounds != nullptr) *bounds = drawer ? drawer->bounds : ADMRect{0, 0, 0, 0};
}

void clear(ADMDrawerRef ref) {
  adm::DialogManager* m = nullptr;
  adm::Drawer* drawer = enter(SITE(Clear), ref, &m);
  if (drawer == nullptr) return;
  adm::DrawOp op{adm::DrawOp::Clear};
  // Clear paints an entry's drawer white and any other drawer in the background colour, across its
  // whole bounds. The Clear operation also marks where a paint starts over: reading a layer list's
  // paint for the plot settings keeps only the texts written after the last one.
  op.color = drawer->entry != 0 ? kADMWhiteColor : kADMBackgroundColor;
  op.rect = drawer->bounds;
  m->record(*drawer, std::move(op));
}

void setADMColor(ADMDrawerRef ref, int32_t color) {
  adm::Drawer* drawer = enter(SITE(SetADMColor), ref);
  // Colours outside the range from black to disabled are ignored, and the drawer keeps its colour.
  if (drawer != nullptr && color >= kADMBlackColor && color <= kADMDisabledColor) drawer->color = color;
}

int32_t getADMColor(ADMDrawerRef ref) {
  adm::Drawer* drawer = enter(SITE(GetADMColor), ref);
  // A missing drawer reads as black.
  return drawer ? drawer->color : kADMBlackColor;
}

void fillRect(ADMDrawerRef ref, const ADMRect* rect) { draw(SITE(FillRect), ref, adm::DrawOp::FillRect, rect); }

void frameRect(ADMDrawerRef ref, const ADMRect* rect) { draw(SITE(FrameRect), ref, adm::DrawOp::FrameRect, rect); }

void drawLine(ADMDrawerRef ref, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // The ends travel in a rectangle's fields, with left and top holding the start and right and
  // bottom the end. A line from (30, 5) to (10, 5) is recorded as {30, 5, 10, 5}, unordered.
  const ADMRect ends{x1, y1, x2, y2};
  draw(SITE(DrawLine), ref, adm::DrawOp::Line, &ends);
}

void drawTextInRect(ADMDrawerRef ref, const char* text, const ADMRect* rect) {
  // A null text records nothing, because draw is passed a null rectangle.
  draw(SITE(DrawTextInRect), ref, adm::DrawOp::Text, text ? rect : nullptr, text ? text : "");
}

void drawCenteredTextInRect(ADMDrawerRef ref, const char* text, const ADMRect* rect) {
  draw(SITE(DrawCenteredTextInRect), ref, adm::DrawOp::CenteredText, text ? rect : nullptr, text ? text : "");
}

// The image of an icon or a picture resource; null (and nothing drawn) when
// there is none. Looked up without a failure check: the drawing call counts.
std::shared_ptr<const adm::Image> iconImage(ADMIconRef ref) {
  adm::DialogManager* m = Host::active() ? Host::active()->dialogManager() : nullptr;
  adm::Icon* icon = m ? m->icon(ref) : nullptr;
  return icon ? icon->image : nullptr;
}

std::shared_ptr<const adm::Image> pictureImage(ADMDrawerRef ref, int32_t pictureId) {
  adm::DialogManager* m = Host::active() ? Host::active()->dialogManager() : nullptr;
  adm::Drawer* drawer = m ? m->drawer(ref) : nullptr;
  // Pictures are looked up through the drawer, so an unknown drawer gives no image as well as no
  // drawing.
  return drawer ? m->picture(*drawer, pictureId) : nullptr;
}

// Turns a top-left point into an empty rectangle at that point: (5, 7) gives {5, 7, 5, 7}. A null
// point gives null, so nothing is drawn.
const ADMRect* at(const ADMPoint* topLeft, ADMRect* rect) {
  if (topLeft == nullptr) return nullptr;
  *rect = {topLeft->x, topLeft->y, topLeft->x, topLeft->y};
  return rect;
}

void drawIcon(ADMDrawerRef ref, ADMIconRef icon, const ADMPoint* topLeft) {
  ADMRect rect;
  std::shared_ptr<const adm::Image> image = iconImage(icon);
  // A missing icon image passes a null rectangle, so the call still enters its site but records
  // nothing; the picture members below do the same.
  draw(SITE(DrawIcon), ref, adm::DrawOp::Image, image ? at(topLeft, &rect) : nullptr, {}, image);
}

void drawIconCentered(ADMDrawerRef ref, ADMIconRef icon, const ADMRect* rect) {
  std::shared_ptr<const adm::Image> image = iconImage(icon);
  draw(SITE(DrawIconCentered), ref, adm::DrawOp::ImageCentered, image ? rect : nullptr, {}, image);
}

void drawResPicture(ADMDrawerRef ref, int32_t pictureId, const ADMPoint* topLeft) {
  ADMRect rect;
  std::shared_ptr<const adm::Image> image = pictureImage(ref, pictureId);
  draw(SITE(DrawResPicture), ref, adm::DrawOp::Image, image ? at(topLeft, &rect) : nullptr, {}, image);
}

void drawResPictureCentered(ADMDrawerRef ref, int32_t pictureId, const ADMRect* rect) {
  std::shared_ptr<const adm::Image> image = pictureImage(ref, pictureId);
  draw(SITE(DrawResPictureCentered), ref, adm::DrawOp::ImageCentered, image ? rect : nullptr, {}, image);
}

void drawResPictureScaled(ADMDrawerRef ref, int32_t pictureId, const ADMRect* rect) {
  std::shared_ptr<const adm::Image> image = pictureImage(ref, pictureId);
  draw(SITE(DrawResPictureScaled), ref, adm::DrawOp::ImageScaled, image ? rect : nullptr, {}, image);
}

const ADMDrawerSuite kDrawerSuite = {
    .GetPortRef = getPortRef,
    .GetBoundsRect = getBoundsRect,
    .Clear = clear,
    .SetADMColor = setADMColor,
    .GetADMColor = getADMColor,
    .FillRect = fillRect,
    .FrameRect = frameRect,
    .DrawLine = drawLine,
    .DrawTextInRect = drawTextInRect,
    .DrawCenteredTextInRect = drawCenteredTextInRect,
    .DrawIcon = drawIcon,
    .DrawIconCentered = drawIconCentered,
    .DrawResPicture = drawResPicture,
    .DrawResPictureCentered = drawResPictureCentered,
    .DrawResPictureScaled = drawResPictureScaled,
};

}  // namespace

// Registered as version 3 of the suite, with its fifteen members in one table.
void provideADMDrawerSuite(SuiteRegistry& registry) { registry.provide(kADMDrawerSuite, 3, &kDrawerSuite); }

}  // namespace hostapp
