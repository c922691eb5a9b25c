#pragma once
// The two system calls of an idle second's own, the zone file's stat and
// the event loop's wait, made straight to the kernel on x86-64.
//
// The C library's wrapper is a few instructions, but it sits in a page of
// the library that nothing else a tick runs touches, and so is one more
// page, and one more call-table entry of the program, that the second must
// bring back into the caches and the page tables after a second of other
// programs' work. Elsewhere it is the C library's call. Each answers as the
// C library's does, but leaves errno alone: the callers only ask whether
// the call worked.
//
// The timer's arming stays the C library's call: a faked clock (libfaketime,
// as the tests use) moves the instant it is armed for from the faked time to
// the kernel's by taking the place of that call; armed straight, the timer
// would expire at once, over and over, whenever the faked clock is behind.

#include <sys/select.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <fcntl.h>

namespace direct {

#if defined(__x86_64__) && !defined(__ILP32__)

namespace detail {

// The kernel's calling convention on x86-64: the call's number in rax, its
// arguments in rdi, rsi, rdx, r10 and r8, the answer (or minus the error)
// in rax; the instruction itself clobbers rcx and r11.
inline long call5(long number, long a, long b, long c, long d, long e)
{
    long answer;
    register long r10 asm("r10") = d;
    register long r8 asm("r8") = e;
    asm volatile("syscall"
                 : "=a"(answer)
                 : "0"(number), "D"(a), "S"(b), "d"(c), "r"(r10), "r"(r8)
                 : "rcx", "r11", "memory");
    return answer;
}

} // namespace detail

// stat(2): the C library's struct stat is the kernel's on x86-64.
inline int stat(const char* path, struct ::stat* status)
{
    return detail::call5(SYS_newfstatat, AT_FDCWD, reinterpret_cast<long>(path),
                         reinterpret_cast<long>(status), 0, 0) == 0
               ? 0
               : -1;
}

// select(2) on descriptors to read, with no timeout: the number of them
// ready, -1 on an error or a signal.
inline int selectReadable(int count, fd_set* readable)
{
    const long answer = detail::call5(SYS_select, count, reinterpret_cast<long>(readable), 0, 0, 0);
    return answer < 0 ? -1 : static_cast<int>(answer);
}

#else

inline int stat(const char* path, struct ::stat* status)
{
    return ::stat(path, status);
}

inline int selectReadable(int count, fd_set* readable)
{
    return ::select(count, readable, nullptr, nullptr, nullptr);
}

#endif

} // namespace direct
