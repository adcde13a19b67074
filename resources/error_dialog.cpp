// The error report's texts and dialog. The list pairs a code with its
// message: a code is a decimal number or four characters, the first being
// the code's lowest byte (the code's bytes as they lie in memory, so the
// host's '!MEM' is written, and shown to the user, as "MEM!"). The walk stops at the empty code, and the message
// just before it serves every code the list lacks, so the last pair is the
// catch-all (its code, 0, is never reported). 255 bytes at most per entry.
#include "resources/error_dialog.h"

#include <iterator>

namespace {

const char* const kErrorEntries[] = {
    "MEM!", "There is not enough memory to finish this command. Close other documents or programs, then try again.",
    "dF!S", ("A function of the host application that this plug-in needs is missing. Check that the plug-in was "
             "made for this version of the host application."),
    "PMI!", "This version of the host application does not provide a function that the plug-in needs.",
    "MRAP", "The host application refused a request of the plug-in.",
    "TNAC", "An internal error has occurred in the host application.",
    "?COD", "No document is open. Open a document, then try again.",
    "!PYT", "The host application cannot do this with the kind of artwork involved.",
    "!KCL", "A layer that the command must change is locked or hidden. Unlock and show it, then try again.",
    "!RUC", "A layer could not be made the current layer. Unlock and show it, then try again.",
    "1",    "The command could not be completed.",
    "0",    "The host application reported an error. The command could not be completed.",
    "",
};

}  // namespace

const DialogItemResource kErrorDialogItems[kErrorDialogItemCount] = {
    {kIdcErrorMessage, kADMStaticText, 10, 10, 220, 36, nullptr, kItemMultiLine, 0, 0, 0},
    {-1, kADMStaticText, 10, 52, 50, 9, "Error code:", 0, 0, 0, 0},
    {kIdcErrorCode, kADMStaticText, 62, 52, 80, 9, nullptr, 0, 0, 0, 0},
    {kIdcErrorOk, kADMPushButton, 95, 68, 50, 14, "OK", kItemDefault, 0, 0, 0},
};

const StringListResource kErrorStringLists[] = {
    {kErrorStringList, kErrorEntries, static_cast<int32_t>(std::size(kErrorEntries))},
};
const int32_t kErrorStringListCount = static_cast<int32_t>(std::size(kErrorStringLists));
