#pragma once

#include "chips/TextLineReader.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tarvix::test {

// A text whose reading fails right behind its last byte, as a file on a failing disk does:
// the bytes wait in a socket that has not been closed, and a read of the empty socket fails
// at once instead of waiting.
class FailingText {
public:
    explicit FailingText(std::string_view text)
    {
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds_), 0);
        EXPECT_EQ(::write(fds_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
        EXPECT_EQ(::fcntl(fds_[0], F_SETFL, O_NONBLOCK), 0);
    }
    ~FailingText()
    {
        for (const int fd : fds_)
            if (fd >= 0) ::close(fd);
    }
    FailingText(const FailingText&) = delete;
    FailingText& operator=(const FailingText&) = delete;

    // The reader owns the reading end from here on.
    TextLineReader reader(std::size_t bufferSize)
    {
        const int fd = std::exchange(fds_[0], -1);
        return TextLineReader(ReadOnlyFile::adopt(fd), bufferSize);
    }

private:
    int fds_[2] = {-1, -1};
};

} // namespace tarvix::test
