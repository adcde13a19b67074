// The system's texts for error codes, as FormatMessageA gives them: English
// only, for the codes the stand-in itself sets and the few a plug-in reports
// from them. The texts end in "\r\n" as the system's do, because callers strip
// that ending themselves before showing the text in a message box.
#include <cstring>

#include "platform/win/winstub.h"

namespace {

// One known code and its text; a code missing from the table makes FormatMessageA fail.
struct ErrorText {
  DWORD code;
  const char* text;
};

// Searched from the start by textOf, so if a code were listed twice the earlier entry would win.
constexpr ErrorText kTexts[] = {
    {ERROR_SUCCESS, "The operation completed successfully.\r\n"},
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified.\r\n"},
    {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified.\r\n"},
    {ERROR_ACCESS_DENIED, "Access is denied.\r\n"},
    {ERROR_INVALID_HANDLE, "The handle is invalid.\r\n"},
    {ERROR_NOT_ENOUGH_MEMORY, "Not enough memory resources are available to process this command.\r\n"},
    {ERROR_NO_MORE_FILES, "There are no more files.\r\n"},
    {ERROR_WRITE_FAULT, "The system cannot write to the specified device.\r\n"},
    {ERROR_NOT_SUPPORTED, "The request is not supported.\r\n"},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect.\r\n"},
    {ERROR_INSUFFICIENT_BUFFER, "The data area passed to a system call is too small.\r\n"},
    {ERROR_NOT_LOCKED, "The segment is already unlocked.\r\n"},
    {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists.\r\n"},
    {ERROR_FILENAME_EXCED_RANGE, "The filename or extension is too long.\r\n"},
    {ERROR_FILE_TOO_LARGE, "The file size exceeds the limit allowed and cannot be saved.\r\n"},
    {ERROR_MORE_DATA, "More data is available.\r\n"},
    {ERROR_NO_UNICODE_TRANSLATION,
     "No mapping for the Unicode character exists in the target multi-byte code page.\r\n"},
    {ERROR_KEY_DELETED, "Illegal operation attempted on a registry key that has been marked for deletion.\r\n"},
    {ERROR_INVALID_WINDOW_HANDLE, "Invalid window handle.\r\n"},
    {ERROR_NOT_READY, "The device is not ready.\r\n"},
    {ERROR_NETNAME_DELETED, "The specified network name is no longer available.\r\n"},
    {ERROR_BROKEN_PIPE, "The pipe has been ended.\r\n"},
    {ERROR_DISK_FULL, "There is not enough space on the disk.\r\n"},
    {ERROR_SEM_TIMEOUT, "The semaphore timeout period has expired.\r\n"},
    {ERROR_INVALID_NAME, "The filename, directory name, or volume label syntax is incorrect.\r\n"},
    {ERROR_INVALID_LEVEL, "The system call level is not correct.\r\n"},
    {ERROR_CONNECTION_REFUSED, "The remote computer refused the network connection.\r\n"},
    {ERROR_HOST_UNREACHABLE, "The remote system is not reachable by the transport.\r\n"},
    {RPC_S_SERVER_UNAVAILABLE, "The RPC server is unavailable.\r\n"},
    {ERROR_INVALID_USER_BUFFER, "The supplied user buffer is not valid for the requested operation.\r\n"},
    {ERROR_UNKNOWN_PORT, "The specified port is unknown.\r\n"},
    {ERROR_INVALID_PRINTER_NAME, "The printer name is invalid.\r\n"},
    {ERROR_INVALID_DATATYPE, "The specified datatype is invalid.\r\n"},
    {ERROR_INVALID_PRINTER_STATE, "The state of the printer is invalid.\r\n"},
    {ERROR_SPL_NO_STARTDOC, "No StartDocPrinter call was issued.\r\n"},
};

// Answers the text for code by a linear scan over the few dozen entries, or null when none
// matches.
const char* textOf(DWORD code) {
  for (const ErrorText& entry : kTexts)
    if (entry.code == code) return entry.text;
  return nullptr;
}

}  // namespace

DWORD FormatMessageA(DWORD flags, const void* /*source*/, DWORD messageId, DWORD /*languageId*/, LPSTR buffer,
                     DWORD size, void* /*arguments*/) {
  // The only flags accepted. The maximum-width bits are allowed but change nothing: the stored
  // texts are returned unwrapped and contain no inserts.
  constexpr DWORD kOffered = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK;
  // Reading from the system table is required. Any other bit, such as a request to allocate the
  // buffer, is refused, and so is a null buffer; the caller always supplies the storage.
  if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || (flags & ~kOffered) || !buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Only messageId selects the text; source, language and arguments are ignored because there is
  // one English text per code.
  const char* text = textOf(messageId);
  if (!text) {
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
  }
  // Checked before size - 1 below: with a DWORD size of 0 that would wrap to the largest value and
  // let the copy overrun.
  if (size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  size_t length = std::strlen(text);
  // A short buffer gets the text cut to size - 1 bytes plus a NUL, with the last error set but the
  // cut length still answered. For example, size 10 with "Access is denied.\r\n" (19 bytes) leaves
  // "Access is" and answers 9.
  if (length > size - 1) {
    length = size - 1;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
  }
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
  // The count leaves out the NUL, so a whole text answers its length including the "\r\n".
  return static_cast<DWORD>(length);
}
