#include "app/OpenMutiHexDlg.h"

#include "app/FolderKeys.h"
#include "chips/BaseChip.h"
#include "chips/ByteSum.h"
#include "chips/HexRecordReader.h"
#include "chips/IChipHost.h"
#include "chips/RecordLines.h"
#include "platform/Paths.h"
#include "platform/ui/FileDialogService.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/ReportList.h"

#include <QFileInfo>

#include <algorithm>

namespace tarvix {

namespace {

constexpr std::uint32_t Tab = Style::TabStop;

constexpr ControlRow Controls[] = {
    {ControlKind::ListReport, OpenMutiHexDlg::FileList, "", {7, 7, 335, 81}, Tab | Style::Border},
    {ControlKind::PushButton, OpenMutiHexDlg::AddButton, "添加固件", {29, 98, 50, 14}, Tab},
    {ControlKind::PushButton, OpenMutiHexDlg::RemoveButton, "删除固件", {87, 98, 50, 14}, Tab},
    {ControlKind::PushButton, OpenMutiHexDlg::MergeButton, "合并固件", {147, 98, 50, 14}, Tab},
    {ControlKind::LText, -1, "合并后的CRC32:", {222, 99, 66, 8}},
    {ControlKind::Edit, OpenMutiHexDlg::ChecksumEdit, "", {281, 97, 56, 14}, Tab},
};

constexpr DialogTemplate Template{
    OpenMutiHexDlg::TemplateId, "添加多个Hex文件", 0, {"MS Shell Dlg", 8}, 349, 119, Controls};

struct Column {
    const char* title;
    int widthPx;
};

// "CRC32" is what the program has always called the 16-bit byte sum shown there.
constexpr Column Columns[] = {
    {"固件名称", 150}, {"开始地址", 90}, {"结束地址", 90}, {"固件大小", 90}, {"CRC32", 90},
};

const QString PromptCaption = QStringLiteral("提示");

QString ChecksumOf(std::span<const std::uint8_t> image)
{
    return QString::fromStdString(ChecksumText(ByteSum(image)));
}

} // namespace

const MessageMapEntry OpenMutiHexDlg::MessageMap[] = {
    onNotify(BN_CLICKED, AddButton, handlerOf<&OpenMutiHexDlg::OnAddFile>),
    onNotify(BN_CLICKED, RemoveButton, handlerOf<&OpenMutiHexDlg::OnRemoveFile>),
    onNotify(BN_CLICKED, MergeButton, handlerOf<&OpenMutiHexDlg::OnMerge>),
};

OpenMutiHexDlg::OpenMutiHexDlg(IChipHost& host, std::function<bool()> chipKept, QWidget* parent)
    : DialogBase(Template, MessageMap, parent)
    , m_Host(host)
    , m_ChipKept(std::move(chipKept))
{
}

std::size_t OpenMutiHexDlg::ImageBytes() const
{
    return static_cast<std::size_t>(std::max(m_ImageSize, 0));
}

void OpenMutiHexDlg::onInitDialog()
{
    DialogBase::onInitDialog();
    enableItem(ChecksumEdit, false);
    ReportList* files = report(FileList);
    for (int i = 0; i < static_cast<int>(std::size(Columns)); ++i)
        files->insertColumn(i, QString::fromUtf8(Columns[i].title), Columns[i].widthPx);
    m_Files.clear();
    m_MergedImage.assign(ImageBytes(), 0xFF);
}

void OpenMutiHexDlg::onEnd()
{
    // However the dialog ends: what it collected goes. A merge it delivered is the main
    // dialog's by now; without one, nothing was loaded.
    m_Files = {};
    m_MergedImage = {};
}

bool OpenMutiHexDlg::ChipKeptOrBox()
{
    if (!m_ChipKept || m_ChipKept())
        return true;
    MessageBoxService::show(this, QStringLiteral("请选择MCU类型！"), PromptCaption);
    return false;
}

void OpenMutiHexDlg::OnAddFile()
{
    if (!ChipKeptOrBox())
        return;
    const auto path = FileDialogService::open(this, m_FileFilter, FolderKey::Image);
    if (!path)
        return;
    std::optional<HexFile> file = LoadHexFile(*path);
    if (!file)
        return;
    const auto overlaps = [&](const HexFile& listed) { return file->start < listed.end && listed.start < file->end; };
    if (std::any_of(m_Files.begin(), m_Files.end(), overlaps)) {
        MessageBoxService::show(this, QStringLiteral("新添加的Hex文件的地址与之前添加的地址有重叠"), PromptCaption);
        return;
    }

    ReportList* files = report(FileList);
    const QFileInfo info(file->path);
    const int row = files->insertItem(-1, info.fileName());
    files->setItemText(row, 1, QString::asprintf("%04XH", static_cast<unsigned>(file->start)));
    files->setItemText(row, 2, QString::asprintf("%04XH", static_cast<unsigned>(file->end)));
    if (info.exists())
        files->setItemText(row, 3, QString::asprintf("%0.2f KB", static_cast<double>(info.size()) / 1024.0));
    files->setItemText(row, 4, ChecksumOf(file->image));
    m_Files.push_back(std::move(*file));
    RebuildMergedImage();
}

std::optional<OpenMutiHexDlg::HexFile> OpenMutiHexDlg::LoadHexFile(const QString& path) const
{
    // Only Intel HEX is merged; a file that holds no data has nothing to merge either.
    const auto refuse = [this] {
        reportRecordResult(RecordResult::RefusedInvalid, m_Host);
        return std::nullopt;
    };
    if (QFileInfo(path).suffix().toLower() != QLatin1String("hex"))
        return refuse();
    auto lines = TextLineReader::fromFile(Paths::fromQString(path));
    if (!lines)
        return refuse();

    HexFile file{path, std::vector<std::uint8_t>(ImageBytes(), 0xFF)};
    HexRecordReader reader(file.image, static_cast<std::uint32_t>(file.image.size()));
    const RecordResult result = readRecordLines(*lines, reader, m_Host);
    // A file that stops being readable part way is told apart as one that cannot be opened.
    if (result == RecordResult::Unreadable)
        return refuse();
    if (isRefusal(result))
        return std::nullopt;
    if (!reader.wroteData())
        return refuse();
    file.start = reader.lowestWritten();
    file.end = reader.highestWritten() + 1;
    return file;
}

void OpenMutiHexDlg::OnRemoveFile()
{
    ReportList* files = report(FileList);
    const int row = files->selectedRow();
    if (row < 0 || row >= static_cast<int>(m_Files.size())) {
        MessageBoxService::show(this, QStringLiteral("未选中要删除的行"), PromptCaption);
        return;
    }
    files->deleteItem(row);
    m_Files.erase(m_Files.begin() + row);
    RebuildMergedImage();
}

void OpenMutiHexDlg::RebuildMergedImage()
{
    // The files' ranges do not overlap, so each lays its own range down whole, gaps included.
    std::fill(m_MergedImage.begin(), m_MergedImage.end(), 0xFF);
    for (const HexFile& file : m_Files)
        std::copy(file.image.begin() + file.start, file.image.begin() + file.end, m_MergedImage.begin() + file.start);
}

void OpenMutiHexDlg::OnMerge()
{
    if (!ChipKeptOrBox())
        return;
    const QString text = ChecksumOf(m_MergedImage);
    setItemText(ChecksumEdit, text);
    m_Host.setMergedChecksumText(text.toStdString());
    const std::span<const std::uint8_t> image = m_MergedImage;
    if (DialogBase* target = parentDialog())
        target->sendMessage(WM_MULTIHEX_MERGED, 0, toLParam(&image));
}

} // namespace tarvix
