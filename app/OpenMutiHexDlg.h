#pragma once

#include "platform/ui/DialogBase.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tarvix {

class IChipHost;

// "添加多个Hex文件" (248): lays several Intel HEX files side by side into one program image and
// sends it to the dialog's parent (0x405) on "合并固件". A file whose addresses overlap one
// already listed is refused. What the dialog collects lives from one opening to its end.
class OpenMutiHexDlg final : public DialogBase {
    Q_OBJECT
public:
    static constexpr int TemplateId = 248;
    static constexpr int FileList = 1003;
    static constexpr int AddButton = 1208;
    static constexpr int RemoveButton = 1097;
    static constexpr int MergeButton = 1211;
    static constexpr int ChecksumEdit = 1421;

    // host shows the refusals of a file's records and keeps the merged checksum text. chipKept
    // tells whether the chip the merge is for is still the chosen model, which a device event
    // may change while the dialog is open; without it, files are neither added nor merged.
    OpenMutiHexDlg(IChipHost& host, std::function<bool()> chipKept, QWidget* parent = nullptr);

    // Set by the opener before each opening: the chip's program size in bytes and the file
    // dialog's filter for its family.
    void SetImageSize(int bytes) { m_ImageSize = bytes; }
    void SetFileFilter(const QString& filter) { m_FileFilter = filter; }

    void onInitDialog() override;
    void onEnd() override;

private:
    struct HexFile {
        QString path;
        std::vector<std::uint8_t> image; // image size bytes, 0xFF where the file wrote nothing
        std::uint32_t start = 0;         // lowest address written
        std::uint32_t end = 0;           // one past the highest
    };

    void OnAddFile();
    void OnRemoveFile();
    void OnMerge();
    bool ChipKeptOrBox();
    // The file read into an image of its own; nothing when it is refused (its box shown).
    std::optional<HexFile> LoadHexFile(const QString& path) const;
    void RebuildMergedImage();
    std::size_t ImageBytes() const;

    static const MessageMapEntry MessageMap[];

    IChipHost& m_Host;
    std::function<bool()> m_ChipKept;
    int m_ImageSize = 0;
    QString m_FileFilter;
    std::vector<HexFile> m_Files; // in the rows' order
    std::vector<std::uint8_t> m_MergedImage;
};

} // namespace tarvix
