#pragma once
// A POSIX file descriptor closed when it goes out of scope, for the steps
// that give up half way. It only closes; reading and writing stay with the
// callers.

#include <unistd.h>

class FileHandle {
public:
    explicit FileHandle(int fd)
        : m_fd(fd)
    {
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { reset(); }

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now, so that the error of close itself can be seen.
    int reset()
    {
        const int result = m_fd >= 0 ? close(m_fd) : 0;
        m_fd = -1;
        return result;
    }

private:
    int m_fd = -1;
};
