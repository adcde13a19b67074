// The stand-in for the operating-system calls the plug-ins make: global memory,
// private-profile files, file search and deletion, the Windows directory, the
// debugger output, the last-error value and the ANSI/UTF-16 conversions.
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
#define ERROR_NOT_LOCKED 158
#define ERROR_ALREADY_EXISTS 183
#define ERROR_FILENAME_EXCED_RANGE 206
#define ERROR_NO_UNICODE_TRANSLATION 1113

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
