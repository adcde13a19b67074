// A deliverable for tests: the real plug-in core of one build, whose command
// handler runs whatever the test asks, inside a real "AI Go" message with the
// suites held. The test reaches the plug-in's own functions through the
// exported Probe* wrappers, so they run with the plug-in's own globals.
#include <cstdint>

#include "core/message_box.h"
#include "core/notices.h"
#include "host/build_config.h"
#include "host/globals.h"
#include "host/plugin_main.h"
#include "host/suites.h"
#include "resources/dialog_ids.h"
#include "resources/plugin_resources.h"

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

void (*gAction)(void*) = nullptr;
void* gContext = nullptr;

HostErr noMenus(HostMessage*) { return kNoErr; }
HostErr runAction(HostMessage*) {
  if (gAction != nullptr) gAction(gContext);
  return kNoErr;
}
HostErr noUpdate(HostMessage*) { return kNoErr; }
const PluginHooks kProbeHooks = {noMenus, runAction, noUpdate};

HostErr OpenDialogInit(ADMDialogRef dialog) {
  gGlobals->mainDialog = dialog;
  if (ADMItemRef ok = sADMDialog->GetItem(dialog, kIdcOk)) sADMItem->SetNotifyProc(ok, DismissButtonUp);
  return kNoErr;
}

}  // namespace

PROBE_EXPORT HostErr PluginMain(const char* caller, const char* selector, void* message) {
  selectBuild(kBuilds[ORVANTA_BUILD_INDEX], kProbeHooks);
  return pluginMain(caller, selector, message);
}

PROBE_EXPORT const PluginResources* OrvantaPluginResources(void) {
  return resourcesFor(kBuilds[ORVANTA_BUILD_INDEX]);
}

PROBE_EXPORT void ProbeSetAction(void (*action)(void*), void* context) {
  gAction = action;
  gContext = context;
}

PROBE_EXPORT void ProbeShowSimpleMessage(int32_t textId) { showSimpleMessage(textId); }
PROBE_EXPORT int ProbeConfirmTilePage(int32_t page, int32_t count) { return confirmTilePage(page, count); }
PROBE_EXPORT int ProbeConfirmPlot(const char* text, int twice, const char* second) {
  return confirmPlot(text, twice, second);
}
PROBE_EXPORT void ProbeShowAbout() { showAbout(); }
PROBE_EXPORT void ProbeShowSensorNotice() { showSensorNotice(); }
PROBE_EXPORT void ProbeShowModelNotice() { showModelNotice(); }
PROBE_EXPORT void ProbeRedrawItem(int32_t itemId) { redrawItem(itemId); }

// Runs the About box as the plug-in's open dialog, so that messages shown
// meanwhile belong to its window; answers what it ended with.
PROBE_EXPORT int32_t ProbeRunOpenDialog() {
  int32_t result = sADMDialog->Modal(gGlobals->pluginRef, "probe open dialog", kDlgAbout, kADMModalDialogStyle,
                                     OpenDialogInit, nullptr);
  gGlobals->mainDialog = nullptr;
  return result;
}
