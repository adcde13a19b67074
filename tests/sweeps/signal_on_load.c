/* Preloaded into the program, it sends the program SIGTERM while the system
 * is still loading its libraries, long before main: the moment no handler
 * of the program's own can be in place yet. */
#include <signal.h>

__attribute__((constructor)) static void signalWhileLoading(void) { raise(SIGTERM); }
