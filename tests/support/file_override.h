// Root reads and writes files whatever their modes, so a test of an
// unreadable file or a read-only folder would show nothing when the tests
// run as root. For its lifetime this takes from the calling thread the two
// capabilities that let it, and gives them back after; for anyone else it
// changes nothing.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <initializer_list>
#include <unistd.h>

class WithoutFileOverride {
 public:
  WithoutFileOverride() { set(false); }
  ~WithoutFileOverride() { set(true); }
  WithoutFileOverride(const WithoutFileOverride&) = delete;
  WithoutFileOverride& operator=(const WithoutFileOverride&) = delete;

 private:
  static void set(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0) return;
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
      const unsigned bit = 1u << (capability % 32);
      if (on)
        data[capability / 32].effective |= data[capability / 32].permitted & bit;
      else
        data[capability / 32].effective &= ~bit;
    }
    syscall(SYS_capset, &header, data);
  }
};
