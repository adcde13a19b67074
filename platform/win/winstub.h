// The stand-in for the operating-system calls the plug-ins make: global memory,
// private-profile files, file search and deletion, the Windows directory, the
// debugger output, the last-error value and the ANSI/UTF-16 conversions, message
// boxes, focus and the shell, the registry, drawing with pens, and the print
// spooler's RAW jobs.
// One shared library per process (libwinstub), so the host program and every
// plug-in it loads see the same machine, as they would on the real system.
//
// Paths are Windows paths ("C:\WINDOWS\x.ini", "Z:\home\me\art.svg"): drive C:
// is $ORVANTA_HOME/drive_c, drive Z: is the Linux root. Names compare without
// regard to case. The ANSI code page is UTF-8; wide strings are UTF-16.
#pragma once

#include <cstddef>
#include <cstdint>

#define WINSTUB_API extern "C" __attribute__((visibility("default")))

typedef int BOOL;
typedef uint32_t DWORD;
typedef unsigned int UINT;
typedef void* HANDLE;
typedef void* HGLOBAL;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef uint16_t WCHAR;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

#define MAX_PATH 260
#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)

// Last-error values the stand-ins set.
#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_WRITE_FAULT 29
#define ERROR_INVALID_PARAMETER 87
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_NO_MORE_FILES 18
#define ERROR_NOT_SUPPORTED 50
#define ERROR_NOT_LOCKED 158
#define ERROR_ALREADY_EXISTS 183
#define ERROR_FILENAME_EXCED_RANGE 206
#define ERROR_FILE_TOO_LARGE 223  // a write beyond the process's file-size limit
#define ERROR_MORE_DATA 234
#define ERROR_MR_MID_NOT_FOUND 317  // FormatMessage: no text for that code
#define ERROR_KEY_DELETED 1018  // a registry key gone while a handle to it was open
#define ERROR_NO_UNICODE_TRANSLATION 1113
#define ERROR_INVALID_WINDOW_HANDLE 1400

// ---- Global memory ------------------------------------------------------
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GMEM_INVALID_HANDLE 0x8000  // GlobalFlags of an unknown handle

// Blocks are always movable in the stand-in: the handle stays valid while the
// address may change on every resize, as it could on the real system.
WINSTUB_API HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
// Answers the (possibly new) handle, or null with the old block left whole.
WINSTUB_API HGLOBAL GlobalReAlloc(HGLOBAL block, size_t bytes, UINT flags);
WINSTUB_API size_t GlobalSize(HGLOBAL block);          // 0 for an unknown handle
WINSTUB_API void* GlobalLock(HGLOBAL block);           // raises the lock count
WINSTUB_API BOOL GlobalUnlock(HGLOBAL block);          // TRUE while still locked
WINSTUB_API HGLOBAL GlobalFree(HGLOBAL block);         // null on success, the handle on failure
WINSTUB_API HGLOBAL GlobalHandle(const void* address); // block holding address, or null
WINSTUB_API UINT GlobalFlags(HGLOBAL block);           // low byte: lock count

// ---- Errors and debugger output -----------------------------------------
WINSTUB_API DWORD GetLastError(void);
WINSTUB_API void SetLastError(DWORD code);
WINSTUB_API void OutputDebugStringA(LPCSTR text);

// ---- Directories and files -----------------------------------------------
// Writes "C:\WINDOWS" (no trailing backslash) and answers its length, or the
// size needed when the buffer is too small.
WINSTUB_API UINT GetWindowsDirectoryA(LPSTR buffer, UINT size);

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

#define FILE_ATTRIBUTE_DIRECTORY 0x10
#define FILE_ATTRIBUTE_NORMAL 0x80

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  char cFileName[MAX_PATH];
  char cAlternateFileName[14];
};

// Pattern: a folder and a last component with '*' and '?', matched without
// regard to case. Entries come in name order; "." and ".." are not listed.
WINSTUB_API HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* found);
WINSTUB_API BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* found);
WINSTUB_API BOOL FindClose(HANDLE search);
WINSTUB_API BOOL DeleteFileA(LPCSTR path);
// Renames a file within its drive. With MOVEFILE_REPLACE_EXISTING an existing
// file at `to` is replaced in one step (readers see the old file or the new
// one, never a mixture); without it an existing `to` fails with
// ERROR_ALREADY_EXISTS. Failure site "MoveFile" (ERROR_WRITE_FAULT).
#define MOVEFILE_REPLACE_EXISTING 0x1
WINSTUB_API BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags);
// Copies a file's bytes to a new file; with failIfExists an existing `to`
// fails with ERROR_ALREADY_EXISTS, else it is replaced. A copy that fails part
// way removes what it wrote and tells that failure's own error (a full disk
// ERROR_DISK_FULL). Failure sites "CopyFile" (ERROR_WRITE_FAULT, before
// anything is written) and "CopyFileWrite" (the disk fills up halfway through
// the bytes: ERROR_DISK_FULL).
WINSTUB_API BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failIfExists);
WINSTUB_API BOOL CreateDirectoryA(LPCSTR path, void* security);
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
WINSTUB_API DWORD GetFileAttributesA(LPCSTR path);

// ---- Private-profile files ------------------------------------------------
// Sections and keys without regard to case; values trimmed of blanks and of one
// pair of enclosing quotes. A null key lists the section's keys, a null section
// the file's sections (each NUL-terminated, a second NUL at the end).
WINSTUB_API DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue,
                                          LPSTR buffer, DWORD size, LPCSTR path);
// Reads an optional sign and the leading digits; the default when the key is
// missing or holds no digits.
WINSTUB_API UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR path);
// Replaces one key in place (a null value deletes it, a null key the section)
// and keeps the rest of the file. The new file is written beside the old one and
// renamed into place, so the file is never left half written.
WINSTUB_API BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR path);
// Not Windows calls: the stand-in's own bracket that makes many writes to one
// file a single change, which one-key writes cannot be (a failure half way
// would leave half of them, and another process's change could fall between
// them). BeginPrivateProfileChangeA takes the file's exclusive lock and holds
// it, making an empty file to lock when there is none; until the matching
// EndPrivateProfileChangeA the calls above on that file read and edit the
// change in memory and touch no disk. Ending with commit TRUE writes the
// changed file once, whole (a temporary file renamed into place); FALSE, a
// failure or an unchanged file leaves the file as it was (an empty file made
// to lock is removed again). One change is open at a time: a second Begin
// answers FALSE with ERROR_INVALID_PARAMETER. Both answer FALSE with the last
// error set on failure, kept for the host as the one-key writes' are; the
// commit's failure site is "ProfileWrite".
WINSTUB_API BOOL BeginPrivateProfileChangeA(LPCSTR path);
WINSTUB_API BOOL EndPrivateProfileChangeA(LPCSTR path, BOOL commit);
// Ends the change as a save its caller had to give up (something it must do
// first could not be done): the file as it was, as with commit FALSE, and
// the change kept for the host as a failed write with `error`, so that the
// user hears the save did not happen. FALSE when no change of the file is open.
WINSTUB_API BOOL FailPrivateProfileChangeA(LPCSTR path, DWORD error);

// ---- Code pages -----------------------------------------------------------
#define CP_ACP 0
#define CP_UTF8 65001
// Fail on invalid UTF-8 instead of substituting U+FFFD.
#define MB_ERR_INVALID_CHARS 0x08
// Counts are in characters of the target, the terminator included when the
// source length is -1. A size of 0 asks for the length needed. Conversion never
// splits a character: what does not fit whole is left out and 0 is answered.
WINSTUB_API int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int sourceBytes,
                                    WCHAR* target, int targetChars);
WINSTUB_API int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* source, int sourceChars,
                                    LPSTR target, int targetBytes, LPCSTR defaultChar, BOOL* usedDefault);

// ---- Windows, message boxes, focus and the shell --------------------------
// (declared in desktop.h's terms; forwarded to the registered desktop)
typedef struct WindowOpaque* HWND;
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_ICONERROR 0x00000010u
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION 0x00000040u
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7
#define SW_SHOWNORMAL 1
// Answers the button; 0 (last error ERROR_NOT_SUPPORTED) when no desktop answers.
WINSTUB_API int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// Both answer the previous window (null if none); an unknown window answers null
// with ERROR_INVALID_WINDOW_HANDLE and changes nothing; null clears.
WINSTUB_API HWND SetFocus(HWND window);         // answers the window that had the focus
WINSTUB_API HWND GetFocus(void);
WINSTUB_API HWND SetActiveWindow(HWND window);  // answers the window that was active
WINSTUB_API HWND GetActiveWindow(void);
// Answers a value greater than 32 on success, 32 or less (an error code) on failure.
// A relative file is taken in folder when one is given.
WINSTUB_API intptr_t ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder,
                                   int show);
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000u
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200u
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FFu  // ignored: the texts are one line
// The system's text for an error code (English, whatever the language asked),
// ending in "\r\n", cut to size-1 bytes; answers its length. A cut text also sets
// ERROR_INSUFFICIENT_BUFFER. Only FORMAT_MESSAGE_FROM_SYSTEM is offered; other
// sources answer 0 with ERROR_INVALID_PARAMETER, unknown codes 0 with
// ERROR_MR_MID_NOT_FOUND.
WINSTUB_API DWORD FormatMessageA(DWORD flags, const void* source, DWORD messageId, DWORD languageId, LPSTR buffer,
                                 DWORD size, void* arguments);

// ---- Registry (HKEY_CURRENT_USER only; kept in $ORVANTA_HOME/registry.ini) --
typedef struct RegistryKeyOpaque* HKEY;
typedef long LONG;
#define HKEY_CURRENT_USER ((HKEY)(uintptr_t)0x80000001u)
#define KEY_ALL_ACCESS 0x000F003Fu
#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_READ 0x00020019u
#define KEY_WRITE 0x00020006u
#define REG_OPTION_NON_VOLATILE 0x00000000u
#define REG_NONE 0u
#define REG_SZ 1u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u
// Subkeys: names separated by single backslashes, compared without regard to
// case, each 1-255 bytes without control characters. Every call answers an
// error code (ERROR_SUCCESS 0). *result is null after a failure. A handle keeps
// the access it was opened with: a value is read only through KEY_QUERY_VALUE
// and written only through KEY_SET_VALUE, else ERROR_ACCESS_DENIED.
// A null or empty subKey opens a second handle to the parent key itself.
WINSTUB_API LONG RegOpenKeyExA(HKEY parent, LPCSTR subKey, DWORD options, DWORD access, HKEY* result);
// Makes the missing keys along the way and saves them; disposition says
// whether the last one was made.
WINSTUB_API LONG RegCreateKeyExA(HKEY parent, LPCSTR subKey, DWORD reserved, LPSTR className, DWORD options,
                                 DWORD access, void* security, HKEY* result, DWORD* disposition);
// A null or empty name is the key's default value. *type gets the type, *size
// the bytes stored; a null data asks only those. A buffer too small answers
// ERROR_MORE_DATA with the size needed and its bytes unchanged.
WINSTUB_API LONG RegQueryValueExA(HKEY key, LPCSTR name, DWORD* reserved, DWORD* type, uint8_t* data,
                                  DWORD* size);
// Stores the bytes as given (a REG_SZ should count its NUL); REG_DWORD takes
// exactly 4 bytes, else ERROR_INVALID_PARAMETER. The file is rewritten before
// the call answers; a failed write keeps the old value.
WINSTUB_API LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const uint8_t* data,
                                DWORD size);
WINSTUB_API LONG RegCloseKey(HKEY key);

// ---- GDI: drawing on a device context the dialog manager hands out --------
typedef struct DeviceContextOpaque* HDC;
typedef void* HGDIOBJ;
typedef struct PenOpaque* HPEN;
typedef DWORD COLORREF;
#define RGB(r, g, b) ((COLORREF)(((uint8_t)(r)) | ((DWORD)((uint8_t)(g)) << 8) | ((DWORD)((uint8_t)(b)) << 16)))
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
struct POINT {
  LONG x;
  LONG y;
};
// Styles PS_SOLID..PS_INSIDEFRAME, else null with ERROR_INVALID_PARAMETER. A
// width of 0 or less draws one pixel wide; a dashed or dotted pen wider than one
// pixel draws solid, as on the real system.
WINSTUB_API HPEN CreatePen(int style, int width, COLORREF color);
WINSTUB_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);  // answers the object it replaces
// FALSE for a pen still selected into a device context (select another first)
// and for an unknown object; the stock pen a device context starts with
// answers TRUE and stays.
WINSTUB_API BOOL DeleteObject(HGDIOBJ object);
WINSTUB_API BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
WINSTUB_API BOOL LineTo(HDC dc, int x, int y);
// 1 + 3n points (a lone point draws nothing), else FALSE; the current position
// does not move.
WINSTUB_API BOOL PolyBezier(HDC dc, const POINT* points, DWORD count);

// ---- Print spooler ----------------------------------------------------------
// Queues are read from $ORVANTA_HOME/printers.ini at every enumeration and open
// (see machine.h for its format); a printer handle keeps the queue as it was
// when it was opened. Queue names compare without regard to case. Only RAW
// jobs exist: the bytes go unchanged to the queue's port. Every call answers
// FALSE (or 0) with the last error set on failure, and an injected failure
// (sites in machine.h) changes nothing.
#define ERROR_NOT_READY 21               // a device port nobody reads (a FIFO without its reader); a queue set to work offline
#define ERROR_NETNAME_DELETED 64         // a socket port reset the connection
#define ERROR_BROKEN_PIPE 109            // a device port whose reader left
#define ERROR_DISK_FULL 112              // the spool file could not take the job
#define ERROR_SEM_TIMEOUT 121            // a port took no byte and gave no answer within its timeout
#define ERROR_INVALID_NAME 123           // EnumPrinters: only this machine (a null or empty name)
#define ERROR_INVALID_LEVEL 124
#define ERROR_CONNECTION_REFUSED 1225
#define ERROR_HOST_UNREACHABLE 1232
#define RPC_S_SERVER_UNAVAILABLE 1722    // the spooler cannot be reached
#define ERROR_INVALID_USER_BUFFER 1784   // a buffer not aligned for the records
#define ERROR_UNKNOWN_PORT 1796
#define ERROR_INVALID_PRINTER_NAME 1801
#define ERROR_INVALID_DATATYPE 1804
#define ERROR_INVALID_PRINTER_STATE 1906 // a document already started on the handle
#define ERROR_SPL_NO_STARTDOC 3003       // a page or write outside a document

#define PRINTER_ENUM_LOCAL 0x00000002u
#define PRINTER_ENUM_CONNECTIONS 0x00000004u
#define PRINTER_ENUM_NAME 0x00000008u    // with a null name: the local queues
#define PRINTER_ENUM_ICON8 0x00800000u   // level-1 Flags of a printer entry

#define PRINTER_ATTRIBUTE_NETWORK 0x00000010u
#define PRINTER_ATTRIBUTE_LOCAL 0x00000040u
#define PRINTER_ATTRIBUTE_WORK_OFFLINE 0x00000400u

struct PRINTER_INFO_1A {
  DWORD Flags;  // PRINTER_ENUM_ICON8
  LPSTR pDescription;
  LPSTR pName;
  LPSTR pComment;
};

struct PRINTER_INFO_2A {
  LPSTR pServerName;  // null: this machine
  LPSTR pPrinterName;
  LPSTR pShareName;
  LPSTR pPortName;
  LPSTR pDriverName;
  LPSTR pComment;
  LPSTR pLocation;
  void* pDevMode;  // null: no device settings for RAW queues
  LPSTR pSepFile;
  LPSTR pPrintProcessor;
  LPSTR pDatatype;
  LPSTR pParameters;
  void* pSecurityDescriptor;  // null
  DWORD Attributes;           // PRINTER_ATTRIBUTE_*
  DWORD Priority;
  DWORD DefaultPriority;
  DWORD StartTime;  // minutes after midnight; 0 = always
  DWORD UntilTime;
  DWORD Status;
  DWORD cJobs;  // jobs started and not yet ended on this queue
  DWORD AveragePPM;
};

struct PRINTER_INFO_5A {
  LPSTR pPrinterName;
  LPSTR pPortName;
  DWORD Attributes;
  DWORD DeviceNotSelectedTimeout;  // milliseconds
  DWORD TransmissionRetryTimeout;  // milliseconds
};

struct PRINTER_DEFAULTSA {
  LPSTR pDatatype;  // null or "RAW"
  void* pDevMode;   // ignored
  DWORD DesiredAccess;
};

struct DOC_INFO_1A {
  LPSTR pDocName;     // the job's title; kept as given, never used as a file name
  LPSTR pOutputFile;  // must be null: printing to a file is not offered
  LPSTR pDatatype;    // null or "RAW"
};

// Levels 1, 2 and 5. The records are placed at the start of buffer (aligned
// for pointers) and their strings after them, inside the buffer. A buffer too
// small (or null) answers FALSE with ERROR_INSUFFICIENT_BUFFER and the bytes
// needed in *needed; no queue at all answers TRUE with *needed and *returned 0.
WINSTUB_API BOOL EnumPrintersA(DWORD flags, LPSTR name, DWORD level, uint8_t* buffer, DWORD size, DWORD* needed,
                               DWORD* returned);
// *printer is null after a failure; an unknown name is ERROR_INVALID_PRINTER_NAME.
WINSTUB_API BOOL OpenPrinterA(LPCSTR name, HANDLE* printer, PRINTER_DEFAULTSA* defaults);
// Levels 1, 2 and 5, with the size rules of EnumPrintersA.
WINSTUB_API BOOL GetPrinterA(HANDLE printer, DWORD level, uint8_t* buffer, DWORD size, DWORD* needed);
// A document still open is abandoned: its bytes are not delivered as a job.
WINSTUB_API BOOL ClosePrinter(HANDLE printer);
// Level 1 only; answers the job number, or 0. The port is opened here: a spool
// folder gets the job's data file, a device file is opened for writing, a
// socket port connected (a few seconds at most).
WINSTUB_API DWORD StartDocPrinterA(HANDLE printer, DWORD level, DOC_INFO_1A* document);
WINSTUB_API BOOL StartPagePrinter(HANDLE printer);
// Sends the bytes to the port at once; *written is what went out (0 on failure).
WINSTUB_API BOOL WritePrinter(HANDLE printer, const void* data, DWORD size, DWORD* written);
WINSTUB_API BOOL EndPagePrinter(HANDLE printer);
// Completes the job: a spool folder gets its metadata file now.
WINSTUB_API BOOL EndDocPrinter(HANDLE printer);
