#include "MainDialogRig.h"

#include "support/FileBytes.h"
#include "chips/TypeDatabase.h"
#include "chips/families/eeprom24/24C02Chip.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace tarvix::test {

ScriptedChip::ScriptedChip(const ChipInit& init)
    : BaseChip(init, 0, 0)
{
}

void ScriptedChip::BlankBuffers()
{
    if (const auto modal = std::exchange(whileBlanking, {}))
        modal();
    for (auto buffer : {GetRomBuffer(), GetOptionBuffer(), GetEepromBuffer()})
        std::fill(buffer.begin(), buffer.end(), 0xFF);
}

int ScriptedChip::LoadImageFile(const std::filesystem::path& path)
{
    // Whatever it answers, it reads the file first, as a loader that refuses late does: the
    // areas blanked and filled, the checksums cleared and shown again, the pages attached.
    ClearChecksumDisplay(host());
    BlankBuffers();
    const auto bytes = readAllBytes(path).value_or(std::vector<std::uint8_t>{});
    const auto program = GetRomBuffer();
    std::copy_n(bytes.begin(), std::min(bytes.size(), program.size()), program.begin());
    UpdateChecksums(0);
    AttachHexViews(0);
    return nextLoadResult;
}

void ScriptedChip::EditOptions()
{
    ++editOptionRuns;
    if (const auto modal = std::exchange(whileEditingOptions, {}))
        modal();
    AttachHexViews(0);
}

std::vector<TestType> TestTypes()
{
    return {
        {"ABC1", 13, 9, 8, 256, 4, 64},  {"ABC", 13, 9, 8, 128, 0, 0},    {"WIDE14", 19, 99, 14, 64, 2, 16},
        {"E53A", 11, 1, 8, 64, 0, 0},    {"HTK7", 12, 4, 14, 64, 1, 0},   {"SNX", 10, 4, 16, 64, 1, 0},
        {"NOCLS", 15, 2, 8, 64, 0, 0},   {"24Cxx", 100, 1, 8, 128, 0, 0}, {"GANGX", 13, 9, 8, 64, 0, 8},
        {"BIG8K", 13, 9, 8, 8192, 0, 0},
    };
}

namespace {

std::string TypeDatabaseXml()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MCU_TypeSetting>\n";
    for (const TestType& t : TestTypes()) {
        const auto element = [&](const char* name, const std::string& value) {
            xml += std::string("  <") + name + ">" + value + "</" + name + ">\n";
        };
        xml += " <Chip>\n";
        element("MCU_ChipName", t.model);
        element("MCU_Model", t.model);
        element("MCU_Class", std::to_string(t.family));
        element("MCU_SubClass", std::to_string(t.type));
        element("MCU_InsWidth", std::to_string(t.width));
        element("ROM_Size", std::to_string(t.romWords));
        element("Option_Size", std::to_string(t.optionWords));
        element("EEPROM_Size", std::to_string(t.dataBytes));
        element("Writer_Boarde", "1");
        element("Packaging_Num", "0");
        element("MCU_ThirdClass", "0");
        xml += " </Chip>\n";
    }
    return xml + "</MCU_TypeSetting>\n";
}

QStringList LinesOf(const ListBox* list)
{
    QStringList lines;
    for (int i = 0; i < list->getCount(); ++i)
        lines << list->getText(i);
    return lines;
}

} // namespace

MainDialogRig::MainDialogRig()
{
    Paths::setCurrentDir(folder.path());
    Paths::setProgramDir(folder.path());
    Clock::setFixed(LocalTime{2024, 3, 15, 9, 26, 53});
    // The type table is the process's: start as a freshly started program does.
    McuTypeTable.setRows({});
    SelectedMcuIndex = -1;
    folder.write("MCU_TYPEDATA.xml", TypeDatabaseXml());
    folder.write("FW/config.txt", "drv1=5101,1001\r\n");
    folder.write("cfg/ABC1.ini", "[DEFAULT]\r\nIsInfo=1\r\n");
    folder.write("cfg/WIDE14.ini", "[DEFAULT]\r\nIsInfo=1\r\n");
    folder.write("cfg/GANGX.ini", "[DEFAULT]\r\nIsGang4=1\r\n");
    for (const ChipClassId id : {ChipClassId::SAMChip, ChipClassId::TENXChip, ChipClassId::E53_Series,
                                 ChipClassId::Chip_ZK402, ChipClassId::Chip_SN2722})
        registry.add<ScriptedChip>(id);
    RegisterEeprom24Chips(registry);
    ScriptedChip::nextLoadResult = 1;
    ScriptedChip::editOptionRuns = 0;
    ScriptedChip::whileBlanking = {};
    ScriptedChip::whileEditingOptions = {};
}

MainDialogRig::~MainDialogRig()
{
    dialog.reset();
    Clock::setFixed(std::nullopt);
    Paths::setCurrentDir(std::nullopt);
    Paths::setProgramDir(std::nullopt);
}

void MainDialogRig::StartUp()
{
    dialog = std::make_unique<CpellucorDlg>(
        MainDialogServices{bus, bus.Watcher(), registry, chipDialogs, linkTimeouts});
    dialog->createModeless();
}

void MainDialogRig::WhenHeld(sim::SimProgrammer& device, int after, std::function<void()> check)
{
    QObject* window = dialog.get();
    device.HoldReplies(after, [window, check = std::move(check)] {
        QMetaObject::invokeMethod(window, check, Qt::QueuedConnection);
    });
}

void MainDialogRig::Choose(const std::string& model)
{
    ComboBox* models = dialog->combo(MainId::ModelCombo);
    models->userSelect(models->findStringExact(-1, QString::fromStdString(model)));
}

sim::SimProgrammer& MainDialogRig::SwapInGangProgrammer()
{
    bus.Unplug("/dev/hidraw0");
    Pump();
    sim::SimProgrammer& gang = bus.Plug(sim::SimKind::Viva4, 4, "/dev/hidraw1");
    Pump();
    return gang;
}

void TypeByte(MainDialogRig& rig, ChipArea area, std::uint64_t offset, std::uint8_t value)
{
    HEXVIEW::IHexView& view = rig.View(area);
    view.GetDataSpan({offset, 1, 0})[0] = value;
    QWidget* window = view.GetWindowByKind(HEXVIEW::HexWindowKind::View);
    DialogBase* target = DialogBase::ancestorHandling(window, WM_HEX_EDITED);
    ASSERT_EQ(target, rig.dialog.get());
    target->sendMessage(WM_HEX_EDITED);
}

QStringList MainDialogRig::Log() const
{
    return ListLines(MainId::LogList);
}

QStringList MainDialogRig::ListLines(int id) const
{
    return LinesOf(dialog->list(id));
}

QStringList MainDialogRig::ComboItems() const
{
    QStringList items;
    const ComboBox* models = dialog->combo(MainId::ModelCombo);
    for (int i = 0; i < models->getCount(); ++i)
        items << models->getLBText(i);
    return items;
}

std::vector<std::string> MainDialogRig::BoxTexts() const
{
    std::vector<std::string> texts;
    for (const MessageBoxCall& call : boxes.calls())
        texts.push_back(call.text.toStdString());
    return texts;
}

} // namespace tarvix::test
