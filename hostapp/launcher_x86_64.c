/* The `orvanta` command a person runs, on x86-64. It holds Ctrl-C and SIGTERM
 * back with its first system call and starts the program proper with them
 * held (a blocked signal and its pending state outlive the exec). It has its
 * own entry point and no C library: a C library's static start-up makes a
 * dozen system calls before main, and a signal in those milliseconds ended
 * the command unannounced. The program proper needs a score of shared
 * libraries; a signal while they load waits for its guard, which tells it and
 * gives a status of the table. Three system calls when all goes well. */
#include <asm/signal.h>
#include <asm/unistd.h>
#include <linux/errno.h>
#include <linux/limits.h>

/* The program proper, from this file's folder. */
static const char kProgram[] = "/../libexec/orvanta-program";

/* The two signals as the kernel's mask. */
static const unsigned long kBoth = 1ul << (SIGINT - 1) | 1ul << (SIGTERM - 1);

/* A raw system call: the result, or -errno. */
static long systemCall(long number, long a, long b, long c, long d) {
  register long r10 __asm__("r10") = d;
  long result;
  __asm__ volatile("syscall"
                   : "=a"(result)
                   : "a"(number), "D"(a), "S"(b), "d"(c), "r"(r10)
                   : "rcx", "r11", "memory");
  return result;
}

static void holdSignals(int how) {
  systemCall(__NR_rt_sigprocmask, how, (long)&kBoth, 0, sizeof kBoth);
}

/* Appends text at *at, never beyond end. */
static void put(char** at, const char* end, const char* text) {
  while (*text != '\0' && *at < end) *(*at)++ = *text++;
}

/* The words a person knows for the errors a start can meet. */
static void putError(char** at, const char* end, long error) {
  static const struct {
    long error;
    const char* text;
  } kTexts[] = {{ENOENT, "No such file or directory"},
                {EACCES, "Permission denied"},
                {ENOEXEC, "Exec format error"},
                {ENOMEM, "Cannot allocate memory"},
                {E2BIG, "Argument list too long"},
                {ELOOP, "Too many levels of symbolic links"},
                {ENAMETOOLONG, "File name too long"}};
  for (unsigned i = 0; i < sizeof kTexts / sizeof kTexts[0]; ++i)
    if (kTexts[i].error == error) {
      put(at, end, kTexts[i].text);
      return;
    }
  char digits[24];
  char* first = digits + sizeof digits;
  *--first = '\0';
  do *--first = (char)('0' + error % 10);
  while ((error /= 10) > 0 && first > digits);
  put(at, end, "error ");
  put(at, end, first);
}

/* Writes the line whole, then lets a signal that came meanwhile take its
 * course, and ends with status 1. */
__attribute__((noreturn)) static void fail(const char* line, const char* end) {
  while (line < end) {
    const long written = systemCall(__NR_write, 2, (long)line, end - line, 0);
    if (written == -EINTR) continue;
    if (written <= 0) break;
    line += written;
  }
  holdSignals(SIG_UNBLOCK);
  systemCall(__NR_exit_group, 1, 0, 0, 0);
  __builtin_unreachable();
}

/* stack: the process's first stack as the kernel laid it out (argc, the
 * arguments, a null, the environment, a null). */
__attribute__((noreturn, used)) void starter(long* stack);
void starter(long* stack) {
  holdSignals(SIG_BLOCK);
  char** argv = (char**)(stack + 1);
  char** envp = argv + stack[0] + 1;

  char path[PATH_MAX + sizeof kProgram];
  char line[sizeof path + 256];
  char* at = line;
  const char* end = line + sizeof line;
  const long length = systemCall(__NR_readlink, (long)"/proc/self/exe", (long)path, PATH_MAX, 0);
  long slash = length > 0 && length < PATH_MAX ? length - 1 : -1;
  while (slash >= 0 && path[slash] != '/') --slash;
  if (slash < 0) {
    put(&at, end, "orvanta: cannot find where this program lies (/proc/self/exe: ");
    if (length < 0)
      putError(&at, end, -length);
    else
      put(&at, end, "no folder, or one too long");
    put(&at, end, ")\n");
    fail(line, at);
  }
  for (unsigned i = 0; i < sizeof kProgram; ++i) path[slash + i] = kProgram[i];

  const long error = -systemCall(__NR_execve, (long)path, (long)argv, (long)envp, 0);
  put(&at, end, "orvanta: the program ");
  put(&at, end, path);
  put(&at, end, " cannot be started: ");
  putError(&at, end, error);
  /* The program proper is found beside the real file, not beside a copy. */
  if (error == ENOENT) put(&at, end, "; run orvanta where it was built, or through a link to it rather than a copy");
  put(&at, end, "\n");
  fail(line, at);
}

/* The entry point: the kernel leaves the stack pointer at argc, aligned to 16
 * bytes; it is aligned again all the same, so that starter sees the stack as
 * any called function does. */
__asm__(".text\n"
        ".global _start\n"
        ".type _start, @function\n"
        "_start:\n"
        "  xor %ebp, %ebp\n"
        "  mov %rsp, %rdi\n"
        "  and $-16, %rsp\n"
        "  call starter\n"
        "  hlt\n"
        ".size _start, . - _start\n");
