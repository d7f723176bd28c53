#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chips/ByteSink.h"
#include "chips/IMessageSink.h"

namespace tarvix::test {

struct ShownMessage {
    std::string text;
    std::string caption;
    int buttons;
    bool operator==(const ShownMessage&) const = default;
};

// Records every message box and answers OK.
class RecordingMessageSink final : public IMessageSink {
public:
    std::vector<ShownMessage> shown;
    int message(std::string_view text, std::string_view caption, int buttons) override
    {
        shown.push_back({std::string(text), std::string(caption), buttons});
        return 1;
    }
};

// Collects the bytes; after failAfter successful writes every write fails.
class StringSink final : public IByteSink {
public:
    std::string bytes;
    int failAfter = -1;
    int writes = 0;
    bool write(std::string_view chunk) override
    {
        if (failAfter >= 0 && writes >= failAfter) return false;
        ++writes;
        bytes += chunk;
        return true;
    }
};

} // namespace tarvix::test
