/* The `orvanta` command a person runs. Linked statically, it holds Ctrl-C and
 * SIGTERM back from its first instruction and starts the program proper with
 * them held (a blocked signal and its pending state outlive the exec). The
 * program proper needs a score of shared libraries, and a signal that came
 * while the system was still loading them ended it unannounced; held, it
 * waits for the program's guard, which tells it and gives a status of the
 * table. */
#define _GNU_SOURCE /* memrchr */
#include <errno.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

/* The program proper, from this file's folder. */
static const char kProgram[] = "/../libexec/orvanta-program";

int main(int argc, char** argv) {
  (void)argc;
  sigset_t both;
  sigemptyset(&both);
  sigaddset(&both, SIGINT);
  sigaddset(&both, SIGTERM);
  sigprocmask(SIG_BLOCK, &both, NULL);

  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - sizeof kProgram);
  const int whole = length > 0 && (size_t)length < sizeof path - sizeof kProgram;
  char* slash = whole ? memrchr(path, '/', (size_t)length) : NULL;
  if (slash == NULL) {
    sigprocmask(SIG_UNBLOCK, &both, NULL);
    fprintf(stderr, "orvanta: cannot find where this program lies (/proc/self/exe: %s)\n",
            length < 0 ? strerror(errno) : "no folder, or one too long");
    return 1;
  }
  memcpy(slash, kProgram, sizeof kProgram);
  execv(path, argv);
  const int error = errno;
  sigprocmask(SIG_UNBLOCK, &both, NULL);
  fprintf(stderr, "orvanta: the program %s cannot be started: %s\n", path, strerror(error));
  return 1;
}
