// The text forms of the host interface and the conversions between them: the
// host keeps texts as UTF-8; plug-ins hand them in as length-prefixed strings
// (a length byte and at most 255 bytes), NUL-terminated strings, or host
// Unicode strings (NUL-terminated UTF-16). Every cut to a capacity keeps whole
// characters: a UTF-8 sequence or a UTF-16 surrogate pair is never split.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sdk/host_types.h"

namespace hostapp {

std::string fromPascal(const uint8_t* text);  // the length byte's count of bytes
// Writes at most 255 bytes of `text` (whole characters) behind a length byte;
// `out` has room for 256 bytes.
void toPascal(std::string_view text, uint8_t* out);

// Malformed input becomes U+FFFD, one per bad byte or lone surrogate.
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(const HostUnichar* text);  // up to its NUL

// The longest prefix of `text` of at most maxBytes bytes that ends on a
// character boundary.
size_t utf8CutLength(std::string_view text, size_t maxBytes);
// Copies that prefix for capacity-1 bytes and a NUL; capacity must be >= 1.
void copyCut(std::string_view text, char* out, size_t capacity);
// The same in UTF-16 units; capacity must be >= 1.
void copyCut(std::u16string_view text, HostUnichar* out, size_t capacity);

}  // namespace hostapp
