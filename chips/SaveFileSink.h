#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "chips/ByteSink.h"

namespace tarvix {

// Writes a file the user saves: the bytes go to a temporary file beside the target, and only
// commit() renames it into place. A failed write, a failed commit or a sink destroyed without
// commit leaves an existing file as it was.
class SaveFileSink final : public IByteSink {
public:
    explicit SaveFileSink(const std::filesystem::path& path);
    ~SaveFileSink() override;
    SaveFileSink(const SaveFileSink&) = delete;
    SaveFileSink& operator=(const SaveFileSink&) = delete;

    // False when the temporary file could not be created.
    bool isOpen() const;
    bool write(std::string_view bytes) override;
    // True only when every write succeeded and the file is in place.
    bool commit();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tarvix
