#pragma once
// The main dialog's resources: dialog 102 with menu 133, and toolbar 205.
#include "platform/ui/DialogTemplate.h"

#include <span>

namespace tarvix {

// Control ids of dialog 102.
namespace MainId {
inline constexpr int LogList = 1003;
inline constexpr int Progress = 1005;
inline constexpr int ChecksumGroup = 1007;
inline constexpr int RomChecksum = 1008;
inline constexpr int ModelCombo = 1010;
inline constexpr int ModelGroup = 1019;
inline constexpr int StatusGroup = 1022;
inline constexpr int OptionLabel = 1023;
inline constexpr int OptionChecksum = 1024;
inline constexpr int RomLabel = 1025;
inline constexpr int InfoList = 1026;
inline constexpr int InfoGroup = 1027;
inline constexpr int CrcLabel = 1028;
inline constexpr int CrcEdit = 1029;
inline constexpr int SizeList = 1030;
inline constexpr int ConnectionGroup = 1031;
inline constexpr int ConnectionList = 1032;
inline constexpr int TotalLabel = 1034;
inline constexpr int TotalChecksum = 1035;
inline constexpr int PercentSign = 1041;
inline constexpr int DataLabel = 1042;
inline constexpr int DataChecksum = 1043;
inline constexpr int Percentage = 1229;
inline constexpr int AreaTab = 1244;
inline constexpr int ProgramRadio = 1284;
inline constexpr int Banner = 1397;
inline constexpr int DownloadLabel = 1440;
inline constexpr int NewAlgorithm = 1468;
inline constexpr int OldAlgorithm = 1469;
} // namespace MainId

// Command ids of menu 133 and toolbar 205.
namespace Cmd {
inline constexpr int ReadStatus = 32781;
inline constexpr int Exit = 32784;
inline constexpr int ManualSingle = 32809;
inline constexpr int OpenFile = 32813;
inline constexpr int OpenProject = 32814;
inline constexpr int SaveProject = 32815;
inline constexpr int OptionConfig = 32816;
inline constexpr int RollingCode = 32817;
inline constexpr int Download = 32818;
inline constexpr int Upload = 32819;
inline constexpr int ReadChip = 32820;
inline constexpr int FirmwareUpgrade = 32821;
inline constexpr int VersionInfo = 32822;
inline constexpr int DeleteProgram = 32823;
inline constexpr int AllowEdit = 32849;
inline constexpr int WriterConfig = 32850;
inline constexpr int SwitchProjectModel = 32852;
inline constexpr int IspWiringGuide = 32854;
inline constexpr int OpenMultiHex = 32856;
inline constexpr int OpenEepromFile = 32859;
inline constexpr int SaveEepromFile = 32860;
inline constexpr int OfflineAreaConfig = 32876;
inline constexpr int FaqSingle = 32878;
inline constexpr int ManualGang = 32882;
inline constexpr int FaqGang = 32883;
// The toolbar's commands, in id order; EnableFlags has one entry each.
inline constexpr int FirstToolbar = OpenFile;
inline constexpr int LastToolbar = DeleteProgram;
inline constexpr int ToolbarCount = LastToolbar - FirstToolbar + 1;
} // namespace Cmd

// Popup "联机操作(&C)": its first five items go at start-up.
inline constexpr int OnlinePopupIndex = 4;
inline constexpr int RemovedOnlineItems = 5;
// Popup "编辑", whose opening sets the mark of "允许编辑".
inline constexpr int EditPopupIndex = 1;

extern const DialogTemplate MainDialogTemplate;
extern const std::span<const ToolbarRow> MainToolbar;

} // namespace tarvix
