// Reading printers.ini into queue records and telling the kinds of port apart.
// The file is a private-profile file read with the profile parser, so its
// sections and keys follow the same rules as every other settings file of
// the machine (case-insensitive names, trimmed values, one pair of quotes
// removed). A missing file is written once with the demo plotter queue so
// that the person trying the program finds a file to edit.
#include "platform/win/printer_queues.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

#include "platform/win/internal.h"
#include "platform/win/machine.h"
#include "platform/win/profile_document.h"

namespace winstub::spooler {
namespace {

constexpr char kFileName[] = "printers.ini";  // in the prefix folder
constexpr char kSpoolFolder[] = "spool";      // in the prefix folder: the "spool:" port
constexpr DWORD kDefaultAttributes = PRINTER_ATTRIBUTE_LOCAL;
constexpr unsigned kDefaultTimeout = 45;      // seconds, the spooler's usual transmission timeout
constexpr unsigned kLongestTimeout = 86400;   // seconds: longer is taken as this

constexpr char kDemoFile[] =
    "; Print queues of this machine, one section per queue; the section name is the\r\n"
    "; queue's name. Keys: Description, Driver, Port, Attributes, Comment, Location.\r\n"
    "; Port: \"spool:\" (the spool folder of this prefix), \"spool:C:\\some\\folder\",\r\n"
    "; a device file (\"/dev/usb/lp0\" or \"Z:\\dev\\usb\\lp0\") or \"socket://host:9100\".\r\n"
    "; Attributes, decimal or 0x hex: 0x40 local, 0x10 network, 0x400 work offline.\r\n"
    "; Timeout: seconds a device or socket may take no byte before the job fails\r\n"
    "; (default 45; 0 waits without end).\r\n"
    "[MIROLANT Cutting Plotter]\r\n"
    "Description=MIROLANT Cutting Plotter\r\n"
    "Driver=MIROLANT ZRV318\r\n"
    "Port=spool:\r\n"
    "Attributes=0x40\r\n"
    "Comment=Demo plotter: every job becomes a file in the spool folder\r\n"
    "Location=\r\n";

std::string filePath() { return std::string(winstub::home()) + "/" + kFileName; }

// Decimal or 0x hex digits, nothing else but blanks around them.
DWORD parseAttributes(std::string_view text) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return kDefaultAttributes;
  DWORD value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c)))
      digit = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    else
      return kDefaultAttributes;
    value = value * static_cast<DWORD>(base) + static_cast<DWORD>(digit);
  }
  return value;
}

// Whole seconds, digits only; anything else is the default.
unsigned parseTimeout(std::string_view text) {
  if (text.empty() || text.size() > 9) return kDefaultTimeout;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return kDefaultTimeout;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return std::min(value, kLongestTimeout);
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && internal::equalNoCase(text.substr(0, prefix.size()), prefix);
}

// A Linux path as it is, a Windows path mapped; empty when it leaves its drive.
std::string localPath(std::string_view text) {
  if (!text.empty() && text[0] == '/') return std::string(text);
  return winstub::toUnixPath(std::string(text));
}

bool isDrivePath(std::string_view text) {
  return text.size() >= 3 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':' &&
         internal::isPathSeparator(text[2]);
}

Port parseSocket(std::string_view rest) {
  Port port;
  size_t colon;
  if (!rest.empty() && rest[0] == '[') {  // [IPv6]:port
    size_t close = rest.find(']');
    if (close == std::string_view::npos || close + 1 >= rest.size() || rest[close + 1] != ':') return port;
    port.host = std::string(rest.substr(1, close - 1));
    colon = close + 1;
  } else {
    colon = rest.rfind(':');
    if (colon == std::string_view::npos) return port;
    port.host = std::string(rest.substr(0, colon));
  }
  std::string_view number = rest.substr(colon + 1);
  while (!number.empty() && number.back() == '/') number.remove_suffix(1);
  unsigned value = 0;
  for (char c : number) {
    if (c < '0' || c > '9' || value > 65535) return Port{};
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (port.host.empty() || number.empty() || value == 0 || value > 65535) return Port{};
  port.kind = Port::Socket;
  port.service = std::to_string(value);
  return port;
}

}  // namespace

bool loadQueues(std::vector<Queue>* queues) {
  queues->clear();
  std::string path = filePath();
  FILE* file = std::fopen(path.c_str(), "rb");
  std::string content;
  if (!file) {
    if (errno != ENOENT) {
      SetLastError(internal::errorFromErrno(errno));
      return false;
    }
    content = kDemoFile;
    internal::makeFolders(winstub::home());
    internal::replaceFile(path, content, nullptr);  // a read-only prefix still has the demo queue
  } else {
    char chunk[16384];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) content.append(chunk, got);
    bool failed = std::ferror(file);
    std::fclose(file);
    if (failed) {
      SetLastError(ERROR_ACCESS_DENIED);
      return false;
    }
  }
  profile::Document document = profile::Document::parse(content);
  std::string names = document.sectionNames();
  for (size_t start = 0; start < names.size();) {
    size_t end = names.find('\0', start);
    std::string_view name(names.data() + start, end - start);
    start = end + 1;
    if (name.empty()) continue;
    auto text = [&](std::string_view key) {
      auto value = document.value(name, key);
      return value ? std::string(*value) : std::string();
    };
    Queue queue;
    queue.name = std::string(name);
    queue.driver = text("Driver");
    queue.location = text("Location");
    queue.comment = text("Comment");
    auto description = document.value(name, "Description");
    queue.description = description ? std::string(*description) : queue.name + "," + queue.driver + "," + queue.location;
    auto port = document.value(name, "Port");
    queue.port = port && !port->empty() ? std::string(*port) : "spool:";
    auto attributes = document.value(name, "Attributes");
    queue.attributes = attributes ? parseAttributes(*attributes) : kDefaultAttributes;
    auto timeout = document.value(name, "Timeout");
    queue.timeoutSeconds = timeout ? parseTimeout(*timeout) : kDefaultTimeout;
    queues->push_back(std::move(queue));
  }
  return true;
}

Port parsePort(std::string_view text) {
  Port port;
  if (startsWithNoCase(text, "spool:")) {
    std::string_view folder = text.substr(6);
    port.path = folder.empty() ? std::string(winstub::home()) + "/" + kSpoolFolder : localPath(folder);
    if (!port.path.empty()) port.kind = Port::SpoolFolder;
    return port;
  }
  if (startsWithNoCase(text, "socket://")) return parseSocket(text.substr(9));
  if ((!text.empty() && text[0] == '/') || isDrivePath(text)) {
    port.path = localPath(text);
    if (!port.path.empty()) port.kind = Port::DeviceFile;
  }
  return port;
}

}  // namespace winstub::spooler

namespace winstub {

std::string describePort(const std::string& text) {
  const spooler::Port port = spooler::parsePort(text);
  switch (port.kind) {
    case spooler::Port::SpoolFolder: return "spool folder " + port.path;
    case spooler::Port::DeviceFile: return "device file " + port.path;
    case spooler::Port::Socket:
      return "network socket " + (port.host.find(':') != std::string::npos ? "[" + port.host + "]" : port.host) +
             ":" + port.service;
    case spooler::Port::Unknown: break;
  }
  return "nowhere: a port of no known form";
}

}  // namespace winstub
