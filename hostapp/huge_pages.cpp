#include "hostapp/huge_pages.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace hostapp {

void restartWithHugePages(char** argv) {
#if defined(__SANITIZE_ADDRESS__)
  (void)argv;
#else
  constexpr const char* kName = "GLIBC_TUNABLES";
  constexpr const char* kSwitch = "glibc.malloc.hugetlb=1";
  const char* set = std::getenv(kName);
  if (set != nullptr && std::strstr(set, "glibc.malloc.hugetlb") != nullptr) return;
  const std::optional<std::string> before = set != nullptr ? std::optional<std::string>(set) : std::nullopt;
  const std::string value = before && !before->empty() ? *before + ":" + kSwitch : kSwitch;
  if (setenv(kName, value.c_str(), 1) != 0) return;
  // A Ctrl-C while the program is started again waits, pending, for the
  // guard of the new one (the signal mask and pending signals outlive the
  // exec, the handler does not); if it cannot start, for this one's.
  sigset_t both, previous;
  sigemptyset(&both);
  sigaddset(&both, SIGINT);
  sigaddset(&both, SIGTERM);
  sigprocmask(SIG_BLOCK, &both, &previous);
  execv("/proc/self/exe", argv);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (before) setenv(kName, before->c_str(), 1);
  else unsetenv(kName);
#endif
}

}  // namespace hostapp
