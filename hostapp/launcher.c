/* The `orvanta` command a person runs, on processors other than x86-64 (there,
 * launcher_x86_64.c holds the signals from its entry point). Linked
 * statically, it holds Ctrl-C and SIGTERM back as main begins, after the C
 * library's own start-up, and starts the program proper with them held (a
 * blocked signal and its pending state outlive the exec). The program proper
 * needs a score of shared libraries, and a signal that came while the system
 * was still loading them ended it unannounced; held, it waits for the
 * program's guard, which tells it and gives a status of the table. */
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
    fprintf(stderr, "orvanta: cannot find where this program lies (/proc/self/exe: %s)\n",
            length < 0 ? strerror(errno) : "no folder, or one too long");
    sigprocmask(SIG_UNBLOCK, &both, NULL);
    return 1;
  }
  memcpy(slash, kProgram, sizeof kProgram);
  execv(path, argv);
  const int error = errno;
  /* The program proper is found beside the real file, not beside a copy. The
   * line is written before a signal that came meanwhile takes its course. */
  fprintf(stderr, "orvanta: the program %s cannot be started: %s%s\n", path, strerror(error),
          error == ENOENT ? "; run orvanta where it was built, or through a link to it rather than a copy" : "");
  sigprocmask(SIG_UNBLOCK, &both, NULL);
  return 1;
}
