/* Preloaded into the program, makes every timerfd_create fail as a kernel
 * without timerfds (before 2.6.25) or a seccomp filter that refuses them
 * would, so that the program's fallback timer can be tried. */
#include <errno.h>

int timerfd_create(int clock, int flags)
{
    (void)clock;
    (void)flags;
    errno = ENOSYS;
    return -1;
}
