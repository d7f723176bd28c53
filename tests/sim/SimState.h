#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvix::sim {

// The kinds of device the simulator plays. Other is any HID interface that is not a programmer
// and never answers.
enum class SimKind { Pro, V20, V21, V30, Viva4, Bootloader, NoIdentity, Other };

// How a programmer sends its status block for the status request, which both layouts send
// alike: Stream is the common layout (the block over as many reports as its length needs);
// AckThenBlock is the 3.0 layout (an acknowledgement, then one report of the block);
// DuplicateHead sends the first 64 bytes twice, with length 64, which both host parses read.
enum class StatusStyle { Stream, AckThenBlock, DuplicateHead };

// Which layout the other replies use. Auto: the 3.0 layout for "MCUPROGRAMER_3.0".
enum class ReplyLayout { Auto, Common, V30 };

// The fields of the status block. Texts are cut to their field and zero-padded.
struct SimStatus {
    std::string identity;           // 16; empty: no identity (byte 3 = 0)
    std::string suffix;             // 12
    std::uint16_t hardwareVersion = 0;
    std::uint32_t firmwareVersion = 0;
    std::string modelName;          // 14
    std::uint8_t family = 0;
    std::uint8_t type = 0;
    std::uint8_t third = 0;
    std::uint16_t offlineFlags = 0;
    std::uint16_t programChecksum = 0;
    std::uint16_t optionChecksum = 0;
    std::uint16_t dataChecksum = 0;
    std::string packageName;        // 16
    std::uint8_t rollingCount = 0;
    std::int8_t rollingIncrement = 0;
    std::uint32_t rollingStartAddress = 0;
    std::array<std::uint16_t, 4> rollingStart{};
    std::array<std::uint16_t, 4> rollingEnd{};
    std::array<std::uint16_t, 4> rollingCurrent{};
    std::uint32_t successCount = 0;
    std::uint16_t driverChipCode = 0;
    std::uint16_t driverSubCode = 0;
    std::uint8_t length = 64;       // block length byte: what the common stream carries
};

// The job stored in the programmer, as the downloads delivered it (each part only once its
// transfer arrived whole with matching sums). Uploads return its areas.
struct SimJob {
    std::vector<std::uint8_t> chipParams;  // the parameter block, as long as it was sent
    std::uint16_t imageNumber = 0;         // from the common header
    std::vector<std::uint8_t> rollingCode; // the rolling-code request, bytes 0..64
    std::vector<std::uint8_t> programHeader; // the 3.0 layout's second header, or the common header
    std::vector<std::uint8_t> program;
    std::vector<std::uint8_t> option;
    std::vector<std::uint8_t> data;
};

// The chip in the programmer's socket, which the read-out returns.
struct SimChip {
    std::vector<std::uint8_t> program;
    std::vector<std::uint8_t> option;
    std::vector<std::uint8_t> data;
};

// The programmer's firmware side: what it does when asked for its bootloader, and the images
// it took in.
struct SimFirmware {
    bool restarts = true;          // after answering E2 22 it leaves the bus (else it stays)
    bool returns = true;           // then comes back as its bootloader (else it stays away)
    std::string returnPath = "/dev/hidraw9";  // the bootloader's device node
    std::string bootloaderSuffix = "3";       // "1…": the bootloader takes 256 KB images
    std::vector<std::uint8_t> image;          // the last image taken in whole with its sum
    int images = 0;                           // how many were taken
};

// Everything the simulated programmer answers from. Change it only while no command runs.
struct SimState {
    SimFirmware firmware;
    SimJob job;
    SimChip socket;
    std::uint8_t dataUploadAck = 0x34;  // echo in the 3.0 layout's data-upload acknowledgement
    SimStatus status;
    std::string versionText;        // PROG_READ_VERSION, 16
    std::string firmwareChipText;   // PROG_READ_FWCHIP, 16
    std::array<std::uint8_t, 4> extraStatus{};
    std::uint16_t storedImages = 0; // bit n: image n is stored
    StatusStyle statusStyle = StatusStyle::Stream;
    ReplyLayout replyLayout = ReplyLayout::Auto;
};

// The state a kind of programmer starts with.
SimState Preset(SimKind kind);

} // namespace tarvix::sim
