#include "app/MainDialogTemplate.h"

#include <array>

namespace tarvix {

namespace {

using K = ControlKind;
namespace S = Style;

constexpr ControlRow Controls[] = {
    {K::LText, MainId::Banner, "", {431, 2, 107, 23}},
    {K::GroupBox, MainId::ModelGroup, "选择MCU：", {426, 30, 110, 66}},
    {K::ComboDropDown, MainId::ModelCombo, "", {431, 41, 96, 116}, S::VScroll | S::TabStop},
    {K::ListBox, MainId::SizeList, "", {431, 59, 95, 32}, S::NoSel | S::VScroll},
    {K::GroupBox, MainId::ChecksumGroup, "校验和", {428, 100, 106, 106}},
    {K::LText, MainId::RomLabel, "程序区", {431, 113, 46, 8}},
    {K::Edit, MainId::RomChecksum, "", {480, 112, 40, 12}, S::ReadOnly},
    {K::LText, MainId::OptionLabel, "选项区", {430, 128, 47, 8}},
    {K::Edit, MainId::OptionChecksum, "", {480, 126, 40, 12}, S::ReadOnly},
    {K::LText, MainId::DataLabel, "数据区", {432, 145, 45, 8}},
    {K::Edit, MainId::DataChecksum, "", {480, 143, 40, 12}, S::ReadOnly},
    {K::LText, MainId::TotalLabel, "校验和", {431, 161, 46, 8}},
    {K::Edit, MainId::TotalChecksum, "", {480, 160, 40, 12}, S::ReadOnly},
    {K::Radio, MainId::ProgramRadio, "程序", {429, 169, 31, 10}, S::Group},
    {K::LText, MainId::CrcLabel, "校验码", {430, 178, 46, 8}},
    {K::Edit, MainId::CrcEdit, "", {480, 177, 40, 12}, S::ReadOnly},
    {K::GroupBox, -1, "", {428, 190, 106, 16}},
    {K::Radio, MainId::NewAlgorithm, "新算法", {430, 195, 38, 10}, S::Group},
    {K::Radio, MainId::OldAlgorithm, "旧算法", {486, 195, 38, 10}},
    {K::GroupBox, MainId::InfoGroup, "烧录器信息", {428, 209, 107, 122}},
    {K::ListBox, MainId::InfoList, "", {431, 220, 101, 111}, S::NoSel | S::VScroll},
    {K::Tab, MainId::AreaTab, "", {7, 39, 413, 281}},
    {K::GroupBox, MainId::StatusGroup, "状态显示区：", {7, 334, 421, 68}},
    {K::ListBox, MainId::LogList, "", {10, 349, 409, 52}, S::HScroll | S::VScroll},
    {K::GroupBox, MainId::ConnectionGroup, "设备连接信息", {428, 334, 107, 68}},
    {K::ListBox, MainId::ConnectionList, "", {431, 344, 101, 52}, S::NoSel | S::VScroll},
    {K::LText, MainId::DownloadLabel, "Download:", {2, 417, 37, 8}},
    {K::Progress, MainId::Progress, "", {42, 418, 471, 9}},
    {K::CText, MainId::Percentage, "", {520, 419, 14, 8}},
    {K::RText, MainId::PercentSign, "%", {528, 419, 13, 10}},
};

constexpr MenuItemRow FileItems[] = {
    {Cmd::OpenFile, "打开文件(&O)"},
    {Cmd::OpenProject, "打开ibj文件(&B)"},
    {kSeparator, ""},
    {Cmd::SaveProject, "保存ibj文件(&S)"},
    {Cmd::SwitchProjectModel, "切换ibj文件型号(&C)"},
    {kSeparator, ""},
    {Cmd::OpenMultiHex, "打开多个Hex文件"},
    {kSeparator, ""},
    {Cmd::OpenEepromFile, "打开EEPROM文件"},
    {Cmd::SaveEepromFile, "保存EEPROM文件"},
    {kSeparator, ""},
    {Cmd::Exit, "退出(&X)"},
};

constexpr MenuItemRow EditItems[] = {
    {Cmd::AllowEdit, "允许编辑"},
};

constexpr MenuItemRow SettingsItems[] = {
    {Cmd::OptionConfig, "设置选项字(&O)"},
    {Cmd::RollingCode, "设置滚动码(&R)"},
    {kSeparator, ""},
    {Cmd::WriterConfig, "脱机烧录设置(&W)"},
    {Cmd::OfflineAreaConfig, "脱机烧录区域设置"},
};

constexpr MenuItemRow DeviceItems[] = {
    {Cmd::Download, "下载数据(&D)"},
    {Cmd::Upload, "上传数据(&U)"},
    {kSeparator, ""},
    {Cmd::ReadStatus, "上传烧写器状态(&S)"},
    {kSeparator, ""},
    {Cmd::FirmwareUpgrade, "固件升级(&F)"},
};

// The first five have no handler: the dialog removes them when it starts.
constexpr MenuItemRow OnlineItems[] = {
    {32872, "检查ID"}, {32873, "擦除"}, {32858, "查空"}, {32874, "烧录"}, {32875, "校验"},
    {Cmd::ReadChip, "读出芯片(&R)"},
};

constexpr MenuItemRow HelpItems[] = {
    {Cmd::VersionInfo, "版本信息(&I)"},
    {kSeparator, ""},
    {Cmd::ManualSingle, "一拖一烧录器使用说明(&M)"},
    {Cmd::ManualGang, "一拖四烧录器使用说明"},
    {kSeparator, ""},
    {Cmd::IspWiringGuide, "ISP烧录连线说明"},
    {kSeparator, ""},
    {Cmd::FaqSingle, "一拖一烧录器常见问题"},
    {Cmd::FaqGang, "一拖四烧录器常见问题"},
};

constexpr MenuPopupRow Menu[] = {
    {"文件(&F)", FileItems},   {"编辑", EditItems},          {"设置(&S)", SettingsItems},
    {"设备(&D)", DeviceItems}, {"联机操作(&C)", OnlineItems}, {"帮助(&H)", HelpItems},
};

constexpr ToolbarRow Toolbar[] = {
    {Cmd::OpenFile, "打开文件", ":/toolbar/open.xpm"},
    {Cmd::OpenProject, "打开ibj", ":/toolbar/open_ibj.xpm"},
    {Cmd::SaveProject, "保存ibj", ":/toolbar/save_ibj.xpm"},
    {kSeparator},
    {Cmd::OptionConfig, "选项配置", ":/toolbar/options.xpm"},
    {Cmd::RollingCode, "滚动码", ":/toolbar/rolling.xpm"},
    {kSeparator},
    {Cmd::Download, "下载", ":/toolbar/download.xpm"},
    {Cmd::Upload, "上传", ":/toolbar/upload.xpm"},
    {Cmd::ReadChip, "读出芯片", ":/toolbar/read_chip.xpm"},
    {kSeparator},
    {Cmd::FirmwareUpgrade, "固件升级", ":/toolbar/firmware.xpm"},
    {Cmd::VersionInfo, "版本信息", ":/toolbar/version.xpm"},
    {Cmd::DeleteProgram, "删除程序", ":/toolbar/delete.xpm"},
};

// The window grows and shrinks around the tab and the log: the tab and the information list take
// the upper band, the log and the connection list the lower; the right-hand column keeps its
// width and moves with the right edge, the progress line with the bottom.
constexpr Follow N = Follow::None;
constexpr Follow U = Follow::Upper;
constexpr Follow A = Follow::All;

constexpr ControlAnchor Anchors[] = {
    {MainId::AreaTab, N, N, A, U},
    {MainId::StatusGroup, N, U, A, A},
    {MainId::LogList, N, U, A, A},
    {MainId::InfoGroup, A, N, A, U},
    {MainId::InfoList, A, N, A, U},
    {MainId::ConnectionGroup, A, U, A, A},
    {MainId::ConnectionList, A, U, A, A},
    {MainId::DownloadLabel, N, A, N, A},
    {MainId::Progress, N, A, A, A},
    {MainId::Percentage, A, A, A, A},
    {MainId::PercentSign, A, A, A, A},
    {MainId::Banner, A, N, A, N},
    {MainId::ModelGroup, A, N, A, N},
    {MainId::ModelCombo, A, N, A, N},
    {MainId::SizeList, A, N, A, N},
    {MainId::ChecksumGroup, A, N, A, N},
    {MainId::RomLabel, A, N, A, N},
    {MainId::RomChecksum, A, N, A, N},
    {MainId::OptionLabel, A, N, A, N},
    {MainId::OptionChecksum, A, N, A, N},
    {MainId::DataLabel, A, N, A, N},
    {MainId::DataChecksum, A, N, A, N},
    {MainId::TotalLabel, A, N, A, N},
    {MainId::TotalChecksum, A, N, A, N},
    {MainId::ProgramRadio, A, N, A, N},
    {MainId::CrcLabel, A, N, A, N},
    {MainId::CrcEdit, A, N, A, N},
    {-1, A, N, A, N}, // the frame of the algorithm radios
    {MainId::NewAlgorithm, A, N, A, N},
    {MainId::OldAlgorithm, A, N, A, N},
};

} // namespace

const DialogTemplate MainDialogTemplate{
    102, "", DialogStyle::MainWindow, {"宋体", 10}, 551, 445, Controls, Menu, Anchors,
};

const std::span<const ToolbarRow> MainToolbar = Toolbar;

} // namespace tarvix
