#pragma once

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string_view>

namespace tarvix::test {

// A temporary folder that stands in for the working or program directory; removed with the
// object.
class FakeFolder {
public:
    std::filesystem::path path() const { return dir_.path().toStdString(); }

    // Writes `bytes` to `relativePath` below the folder, creating folders on the way.
    std::filesystem::path write(const std::filesystem::path& relativePath, std::string_view bytes) const
    {
        const auto file = path() / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

private:
    QTemporaryDir dir_;
};

} // namespace tarvix::test
