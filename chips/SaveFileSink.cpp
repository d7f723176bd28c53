#include "chips/SaveFileSink.h"

#include <QFile>
#include <QSaveFile>

namespace tarvix {

struct SaveFileSink::Impl {
    explicit Impl(const QString& name) : file(name) {}
    QSaveFile file;
    bool open = false;
    bool failed = false;
};

SaveFileSink::SaveFileSink(const std::filesystem::path& path)
    : impl_(std::make_unique<Impl>(QFile::decodeName(path.c_str())))
{
    impl_->open = impl_->file.open(QIODevice::WriteOnly);
}

// QSaveFile discards its temporary file when it is destroyed without a commit.
SaveFileSink::~SaveFileSink() = default;

bool SaveFileSink::isOpen() const
{
    return impl_->open;
}

bool SaveFileSink::write(std::string_view bytes)
{
    if (!impl_->open || impl_->failed) return false;
    const auto size = static_cast<qint64>(bytes.size());
    if (impl_->file.write(bytes.data(), size) != size) {
        impl_->failed = true;
        impl_->file.cancelWriting();
    }
    return !impl_->failed;
}

bool SaveFileSink::commit()
{
    if (!impl_->open) return false;
    impl_->open = false;
    if (impl_->failed) return false;
    // commit() renames the temporary file even when its own final flush fails, so flush
    // first: a file the file system cut short must never replace the old one.
    if (!impl_->file.flush()) {
        impl_->file.cancelWriting();
        return false;
    }
    return impl_->file.commit();
}

} // namespace tarvix
