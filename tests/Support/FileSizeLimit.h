#pragma once
// A disk that is full after a few bytes, for as long as the object lives:
// the process may not make any file larger than the limit, so a write past
// it fails as on a full file system (the system says "File too large"
// rather than "No space left on device"), whichever folder the file is in.
// Needs no mount and no privileges. Only the files written while it lives
// are cut off; files already larger keep what they hold.

#include <csignal>
#include <sys/resource.h>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Past the limit the system signals the process, which would end it.
        m_PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        m_bLimited = getrlimit(RLIMIT_FSIZE, &m_Previous) == 0;
        if (!m_bLimited)
            return;
        rlimit lowered = m_Previous;
        lowered.rlim_cur = bytes;
        m_bLimited = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_bLimited)
            setrlimit(RLIMIT_FSIZE, &m_Previous);
        std::signal(SIGXFSZ, m_PreviousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the system refused the limit; a test then checks nothing.
    bool IsActive() const { return m_bLimited; }

private:
    rlimit m_Previous{};
    void (*m_PreviousHandler)(int) = SIG_DFL;
    bool m_bLimited = false;
};
