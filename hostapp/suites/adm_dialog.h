// The seam between ADM Dialog Suite and the dialog manager. Until a dialog
// manager is attached to the host, Modal records the request and answers -1 (the
// dialog could not be built). The dialog manager implements DialogRunner and is
// handed to Host::setDialogRunner; the suite keeps recording every request.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sdk/adm_dialog.h"

namespace hostapp {

struct PluginRecord;

struct DialogRequest {
  std::string plugin;    // the plug-in that asked
  std::string name;      // ADM name, e.g. "MIROLANT ZRV318 IDD_ORVANTA"
  int32_t dialogId = 0;  // dialog resource number
  int32_t options = 0;
  int32_t result = -1;   // what Modal answered
};

class DialogRunner {
 public:
  virtual ~DialogRunner() = default;
  // Runs the dialog inside this call, as Modal documents; answers its result.
  virtual int32_t modal(PluginRecord& plugin, const char* name, int32_t dialogId, int32_t options,
                        ADMDialogInitProc initProc, ADMUserData userData) = 0;
  virtual void destroy(ADMDialogRef dialog) = 0;
};

}  // namespace hostapp
