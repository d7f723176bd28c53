#pragma once

#include "chips/IAreaView.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarvix::test {

// Records what the chip layer does to one hex page.
class FakeAreaView final : public IAreaView {
public:
    void setCapacity(int bytesPerLine) override
    {
        capacity = bytesPerLine;
        calls.push_back("capacity " + std::to_string(bytesPerLine));
    }
    void setGroupSize(int size) override
    {
        groupSize = size;
        calls.push_back("group " + std::to_string(size));
    }
    void setWordWidth(int bits) override
    {
        wordWidth = bits;
        calls.push_back("width " + std::to_string(bits));
    }
    void attach(std::span<std::uint8_t> span, bool isWritable) override
    {
        data = span;
        writable = isWritable;
        ++attachCount;
        calls.push_back("attach " + std::to_string(span.size()));
    }
    void detach() override
    {
        data = {};
        writable = false;
        calls.push_back("detach");
    }
    void refresh() override
    {
        ++refreshCount;
        calls.push_back("refresh");
    }

    // The bytes the page shows now.
    std::vector<std::uint8_t> shown() const { return {data.begin(), data.end()}; }

    int capacity = 0;
    int groupSize = 0;
    int wordWidth = 0;
    std::span<std::uint8_t> data;
    bool writable = false;
    int attachCount = 0;
    int refreshCount = 0;
    std::vector<std::string> calls;
};

} // namespace tarvix::test
