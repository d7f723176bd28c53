#include "JobsRig.h"

#include "chips/families/Families.h"
#include "platform/ui/ComboBox.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QCoreApplication>

#include <filesystem>

namespace tarvix::test {

QString Stamped(const QString& text)
{
    return QStringLiteral("09:26:53 ") + text;
}

QStringList StampedLines(const QStringList& texts)
{
    QStringList lines;
    for (const QString& text : texts)
        lines << Stamped(text);
    return lines;
}

std::string HexImage(const std::vector<std::uint8_t>& bytes)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    const auto record = [&](std::size_t address, std::uint8_t type, const std::uint8_t* data, std::size_t size) {
        std::vector<std::uint8_t> line{static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(address >> 8),
                                       static_cast<std::uint8_t>(address), type};
        line.insert(line.end(), data, data + size);
        unsigned sum = 0;
        for (const std::uint8_t b : line)
            sum += b;
        line.push_back(static_cast<std::uint8_t>(0x100 - (sum & 0xFF)));
        text += ':';
        for (const std::uint8_t b : line) {
            text += Digits[b >> 4];
            text += Digits[b & 0xF];
        }
        text += "\r\n";
    };
    for (std::size_t at = 0; at < bytes.size(); at += 16)
        record(at, 0, bytes.data() + at, std::min<std::size_t>(16, bytes.size() - at));
    record(0, 1, nullptr, 0);
    return text;
}

std::vector<std::uint8_t> Ramp(std::size_t size, std::uint8_t start, std::uint8_t step)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t k = 0; k < size; ++k)
        bytes[k] = static_cast<std::uint8_t>(start + step * k);
    return bytes;
}

const std::vector<FirmwareKind>& FirmwareKinds()
{
    static const std::vector<FirmwareKind> kinds{
        {"3.0", sim::SimKind::V30, "FW3/ZK101.hex", "FW3/ZK104.hex", {}, 0xF7, 0x01, "下载固件通信失败！"},
        {"gang", sim::SimKind::Viva4, "Firmware/ZK101.hex", "Firmware/ZK104.hex", {IDCANCEL}, 0xF7, 0x01,
         "下载固件通信失败！"},
        {"driver", sim::SimKind::V20, "FW/ZK101.hex", "FW/ZK104.hex", {}, 0xF2, 0x12, "固件更新过程出错！"},
    };
    return kinds;
}

JobsRig::JobsRig(std::optional<sim::SimKind> kind, std::uint16_t productId)
{
    std::filesystem::copy(TARVIX_DATA, folder.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    RegisterAllChips(chips);
    if (kind)
        device = &bus.Add(*kind, productId);
}

void JobsRig::StartUp()
{
    dialog = std::make_unique<CpellucorDlg>(
        MainDialogServices{bus, bus.Watcher(), chips, chipDialogs, linkTimeouts, &upgrade, &bootloaderWaits});
    dialog->createModeless();
}

void JobsRig::OpenImage(const std::string& model, const std::vector<std::uint8_t>& image)
{
    Choose(model);
    files.answer(QString::fromStdString(folder.write("image.hex", HexImage(image)).string()));
    boxes.answer(IDCANCEL); // no option editing now
    Run(Cmd::OpenFile);
}

void JobsRig::CopyFile(const std::string& from, const std::string& to) const
{
    std::filesystem::create_directories((folder.path() / to).parent_path());
    std::filesystem::copy_file(folder.path() / from, folder.path() / to,
                               std::filesystem::copy_options::overwrite_existing);
}

void JobsRig::PumpEvents()
{
    bus.Watcher().DeliverQueued(true);
}

void JobsRig::StopPumping()
{
    bus.Watcher().DeliverQueued(false);
}

void JobsRig::WaitIdle()
{
    WaitIdle(*dialog);
}

void JobsRig::WaitIdle(const CpellucorDlg& window)
{
    // The job's end reaches the window as a posted event: each round waits for one. Inside the
    // delivery of a posted event (a modal's script) the glib event loop waits only for events
    // posted after that delivery began, so those posted before it are delivered first: the
    // job's end may be one of them.
    for (;;) {
        QCoreApplication::sendPostedEvents();
        if (!window.isBusy())
            return;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void JobsRig::Renew(const sim::SimState& initial)
{
    sim::SimProgrammer& programmer = Device();
    programmer.Behave();
    if (programmer.Present())
        bus.Unplug(programmer.Id().path);
    programmer.state = initial;
    bus.Replug(programmer, "/dev/hidraw0");
    Pump();
}

void JobsRig::RenewIfChanged(const sim::SimState& initial)
{
    const sim::SimProgrammer& programmer = Device();
    if (!programmer.Present() || programmer.Id().path != "/dev/hidraw0"
        || programmer.state.status.identity != initial.status.identity)
        Renew(initial);
}

void JobsRig::AnswerWriterConfig(int package)
{
    modals.on(WriterConfigTemplate, [package](DialogBase& d) {
        d.combo(JobId::WriterPackage)->userSelect(package);
        d.button(IDOK)->click();
    });
}

void JobsRig::AnswerGangWriterConfig(int imageSlot)
{
    modals.on(WriterConfigTemplate, [imageSlot](DialogBase& d) {
        d.combo(JobId::WriterImage)->userSelect(imageSlot);
        d.combo(JobId::WriterMode)->userSelect(0);
        d.combo(JobId::WriterChannels)->userSelect(3);
        d.combo(JobId::WriterSpeed)->userSelect(0);
        d.button(IDOK)->click();
    });
}

void JobsRig::AnswerPackaging()
{
    modals.on(PackagingTemplate, [](DialogBase& d) {
        d.combo(JobId::PackagingCombo)->userSelect(0);
        d.button(JobId::PackagingConfirm)->click();
    });
}

void JobsRig::PrepareFirmwareDownload(const FirmwareKind& kind)
{
    CopyFile(kind.firmwareFrom, kind.firmwareTo);
    // The driver's bootloader takes the 256 KB image it is sent.
    Device().state.firmware.bootloaderSuffix = "1";
}

void JobsRig::StartFirmwareDownload(const FirmwareKind& kind)
{
    PrepareFirmwareDownload(kind);
    StartUp();
    OpenImage("ZK104", Ramp(64, 1, 1));
}

void JobsRig::AnswerFirmwareDownload(const FirmwareKind& kind)
{
    if (kind.kind == sim::SimKind::Viva4)
        AnswerGangWriterConfig(0);
    else
        AnswerWriterConfig(0);
    for (const int answer : kind.answers)
        boxes.answer(answer);
}

void JobsRig::AnswerRollingCode(const char* address, const char* start, const char* end, const char* increment)
{
    modals.on(RollTemplate, [=](DialogBase& d) {
        d.button(JobId::RollEnable)->click();
        d.edit(JobId::RollAddress)->setText(address);
        d.edit(JobId::RollStart)->setText(start);
        d.edit(JobId::RollEnd)->setText(end);
        d.edit(JobId::RollIncrement)->setText(increment);
        d.button(JobId::RollConfirm)->click();
    });
}

std::vector<std::uint8_t> JobsRig::Area(ChipArea area) const
{
    BaseChip& chip = Chip();
    switch (area) {
    case ChipArea::Program:
        return {chip.GetRomBuffer().begin(), chip.GetRomBuffer().begin() + chip.GetRomByteSize()};
    case ChipArea::Option:
        return {chip.GetOptionBuffer().begin(), chip.GetOptionBuffer().begin() + chip.GetOptionByteSize()};
    case ChipArea::Data:
        return {chip.GetEepromBuffer().begin(), chip.GetEepromBuffer().begin() + chip.GetEepromSize()};
    }
    return {};
}

} // namespace tarvix::test
