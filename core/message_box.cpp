// Messages shown to the user. The About box needs the dialog manager's dialogs,
// which the stand-in host does not run yet; until then it shows nothing.
#include "core/message_box.h"

void showAbout() {}
