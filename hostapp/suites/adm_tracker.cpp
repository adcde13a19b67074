// ADM Tracker Suite over the trackers the dialog manager hands to track
// procs: one button-down press per click, with the keys held, at the middle
// of the item or entry pressed.
#include "hostapp/suites/adm_support.h"
#include "hostapp/suites/suites.h"
#include "platform/sdk/adm_tracker.h"

namespace hostapp {
namespace {

#define SITE(name) kADMTrackerSuite "." #name

adm::Tracker* enter(const char* site, ADMTrackerRef ref) {
  adm::DialogManager* m = admEnter(site);
  return m ? m->tracker(ref) : nullptr;
}

void getPoint(ADMTrackerRef ref, ADMPoint* point) {
  adm::Tracker* tracker = enter(SITE(GetPoint), ref);
  if (point != nullptr) *point = tracker ? tracker->point : ADMPoint{0, 0};
}

int32_t getAction(ADMTrackerRef ref) {
  adm::Tracker* tracker = enter(SITE(GetAction), ref);
  return tracker ? tracker->action : 0;
}

int32_t getModifiers(ADMTrackerRef ref) {
  adm::Tracker* tracker = enter(SITE(GetModifiers), ref);
  return tracker ? tracker->modifiers : 0;
}

const ADMTrackerSuite kTrackerSuite = {
    .GetPoint = getPoint,
    .GetAction = getAction,
    .GetModifiers = getModifiers,
};

}  // namespace

void provideADMTrackerSuite(SuiteRegistry& registry) { registry.provide(kADMTrackerSuite, 1, &kTrackerSuite); }

}  // namespace hostapp
