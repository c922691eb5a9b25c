#pragma once
// The zone file's stat, which an idle second makes, made straight to the
// kernel on x86-64.
//
// The C library's wrapper is a few instructions, but it sits in a page of
// the library that nothing else a tick runs touches, and so is one more
// page, and one more call-table entry of the program, that the second must
// bring back into the caches and the page tables after a second of other
// programs' work. Elsewhere it is the C library's call. It answers as the C
// library's does, 0 on success, but leaves errno alone: the caller only asks
// whether the call worked.
//
// The timer's arming stays the C library's call: a faked clock (libfaketime,
// as the tests use) moves the instant it is armed for from the faked time to
// the kernel's by taking the place of that call; armed straight, the timer
// would expire at once, over and over, whenever the faked clock is behind.

#include <sys/stat.h>
#include <sys/syscall.h>

#include <fcntl.h>

namespace direct {

#if defined(__x86_64__) && !defined(__ILP32__)

namespace detail {

// The kernel's calling convention on x86-64: the call's number in rax, its
// arguments in rdi, rsi, rdx and r10, the answer (or minus the error) in
// rax; the instruction itself clobbers rcx and r11.
inline long call4(long number, long a, long b, long c, long d)
{
    long answer;
    register long r10 asm("r10") = d;
    asm volatile("syscall"
                 : "=a"(answer)
                 : "0"(number), "D"(a), "S"(b), "d"(c), "r"(r10)
                 : "rcx", "r11", "memory");
    return answer;
}

} // namespace detail

// stat(2): the C library's struct stat is the kernel's on x86-64.
inline int stat(const char* path, struct ::stat* status)
{
    return detail::call4(SYS_newfstatat, AT_FDCWD, reinterpret_cast<long>(path),
                         reinterpret_cast<long>(status), 0) == 0
               ? 0
               : -1;
}

#else

inline int stat(const char* path, struct ::stat* status)
{
    return ::stat(path, status);
}

#endif

} // namespace direct
