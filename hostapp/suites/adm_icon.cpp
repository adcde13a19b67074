// ADM Icon Suite: icons from a plug-in's icon resources (numbered apart from
// its dialogs), held by the dialog manager until the plug-in gives them back
// or the dialog manager goes.
#include "hostapp/suites/adm_support.h"
#include "hostapp/suites/suites.h"
#include "platform/sdk/adm_icon.h"

namespace hostapp {
namespace {

#define SITE(name) kADMIconSuite "." #name

ADMIconRef getFromResource(PluginRef plugin, int32_t iconId) {
  adm::DialogManager* m = admEnter(SITE(GetFromResource));
  PluginRecord* record = m ? Host::active()->fromRef(plugin) : nullptr;
  adm::Icon* icon = record ? m->iconFromResource(*record, iconId) : nullptr;
  return icon ? adm::refOf<ADMIconRef>(icon->handle) : nullptr;
}

void destroy(ADMIconRef ref) {
  adm::DialogManager* m = admEnter(SITE(Destroy));
  if (adm::Icon* icon = m ? m->icon(ref) : nullptr) m->destroyIcon(*icon);
}

int32_t getWidth(ADMIconRef ref) {
  adm::DialogManager* m = admEnter(SITE(GetWidth));
  adm::Icon* icon = m ? m->icon(ref) : nullptr;
  return icon ? icon->image->width : 0;
}

int32_t getHeight(ADMIconRef ref) {
  adm::DialogManager* m = admEnter(SITE(GetHeight));
  adm::Icon* icon = m ? m->icon(ref) : nullptr;
  return icon ? icon->image->height : 0;
}

const ADMIconSuite kIconSuite = {
    .GetFromResource = getFromResource,
    .Destroy = destroy,
    .GetWidth = getWidth,
    .GetHeight = getHeight,
};

}  // namespace

void provideADMIconSuite(SuiteRegistry& registry) { registry.provide(kADMIconSuite, 1, &kIconSuite); }

}  // namespace hostapp
