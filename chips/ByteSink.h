#pragma once

#include <string_view>

namespace tarvix {

// Destination of a writer's bytes; write returns false when the bytes were not all taken.
class IByteSink {
public:
    virtual ~IByteSink() = default;
    virtual bool write(std::string_view bytes) = 0;
};

} // namespace tarvix
