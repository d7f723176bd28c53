#pragma once

#include <array>
#include <string_view>

namespace tarvix {

// The areas of a job, in the order the jobs transfer them.
enum class JobArea { Program, Option, Data };

// Log lines of the download, upload and read-chip jobs, indexed by JobArea.
inline constexpr std::array<std::string_view, 3> kDownloadChecksumTexts = {
    "下载程序区CheckSum校验失败！", "下载选项区CheckSum校验失败！", "下载数据区CheckSum校验失败！"};
inline constexpr std::array<std::string_view, 3> kDownloadCommTexts = {
    "下载程序区通信失败！", "下载选项区通信失败！", "下载数据区通信失败！"};
inline constexpr std::array<std::string_view, 3> kUploadCommTexts = {
    "上传程序区通信失败！", "上传选项区通信失败！", "上传数据区通信失败！"};
inline constexpr std::array<std::string_view, 3> kReadChipCommTexts = {
    "读取IC程序区通信失败！", "读取IC选项区通信失败！", "读取IC数据区通信失败！"};

// A command finds no programmer to talk to, or the programmer does not answer it.
inline constexpr std::string_view kNotConnectedText = "请检查设备是否连接！";

inline constexpr std::string_view kUploadDoneText = "\r\n上传用户程序成功！";
inline constexpr std::string_view kReadChipDoneText = "\r\n读出芯片成功！";
// A package with more pins than the packets carry.
inline constexpr std::string_view kPinsDroppedText = "封装引脚超过16个，只发送前16个！";

// The message box of a refused chip parameter block.
inline constexpr std::string_view kChipParamsFailedText = "配置烧录器错误！";
inline constexpr std::string_view kChipParamsFailedCaption = "错误！";

} // namespace tarvix
