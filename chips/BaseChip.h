#pragma once

#include "chips/IChipHost.h"
#include "chips/TypeRow.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tarvix {

struct OptionField;
class IOptionListView;
class IOptionBitView;

// Bytes a chip class reads at fixed offsets of its areas. The areas are allocated at least
// this large, zero-filled, while the sizes the chip reports stay those of its type row.
struct AreaMinimums {
    int programBytes = 0;
    int optionBytes = 0;
    int dataBytes = 0;
};

// Largest area, in bytes, a type row may describe.
inline constexpr int MaxAreaBytes = 16 * 1024 * 1024;

// "0x%04X" of a 16-bit checksum, as every checksum field shows it.
std::string ChecksumText(std::uint16_t value);
// The same format for a sum of two checksums that is not reduced to 16 bits ("0x100FB").
std::string WideChecksumText(unsigned value);

// Empties the five checksum fields, in the order program, option, total, CRC, data.
void ClearChecksumFields(IChipHost& host);

// Empties the five checksum fields and the merged text.
void ClearChecksumDisplay(IChipHost& host);

// A type row that BaseChip::create has checked, with the host and the class's minimums.
// Only create makes one, so no chip is ever built from an unchecked row.
class ChipInit {
public:
    const TypeRow& row() const { return row_; }
    IChipHost& host() const { return host_; }
    const AreaMinimums& minimums() const { return minimums_; }

private:
    friend class BaseChip;
    ChipInit(const TypeRow& row, IChipHost& host, AreaMinimums minimums)
        : row_(row), host_(host), minimums_(minimums)
    {
    }
    const TypeRow& row_;
    IChipHost& host_;
    AreaMinimums minimums_;
};

// The selected target chip: codes and sizes of its type row, its program, option and data
// areas, its programming steps and option table, and the operations the main dialog, the
// option dialogs and the programmer link call. Family and model classes override what
// differs and declare `static constexpr AreaMinimums Minimums` when they read fixed offsets.
//
// Buffers are spans over the whole allocation (spare bytes included); an empty span means
// the chip has no such area. Areas are GetRomByteSize, GetOptionByteSize and GetEepromSize
// bytes long.
class BaseChip {
public:
    // Builds a `Chip` for `row`, or returns null and logs why when the row would make an
    // unusable chip (instruction width outside 1..16, negative or oversized areas). Logs a
    // warning when the row is smaller than the class's minimums.
    template <class Chip>
    static std::unique_ptr<BaseChip> create(const TypeRow& row, IChipHost& host)
    {
        if (!acceptRow(row, Chip::Minimums, host))
            return nullptr;
        return std::make_unique<Chip>(ChipInit(row, host, Chip::Minimums));
    }

    static constexpr AreaMinimums Minimums{};

    BaseChip(const BaseChip&) = delete;
    BaseChip& operator=(const BaseChip&) = delete;
    virtual ~BaseChip() = default;

    virtual std::uint16_t GetSteps();
    virtual std::span<std::uint8_t> GetOptionBuffer();
    virtual std::span<std::uint8_t> GetSwappedOptionBuffer();
    // Fills the areas with their erased contents; the base leaves them as they are.
    virtual void BlankBuffers();
    // Loads a program image, updates the checksums and attaches the views. 1 loaded, -2
    // loaded with a defect the family reported, -1 length does not fit, -3 convert first,
    // -4 listing not readable, anything else: not opened.
    virtual int LoadImageFile(const std::filesystem::path& path) = 0;
    // Runs the model's option dialog and applies what the user confirms.
    virtual void EditOptions() = 0;
    // Called by the option dialogs: once at the end of their initialisation, and on every
    // change with kind 0 (a value changed) or 1 (opened, or another item selected). The base
    // does nothing. A class overriding one overload adds `using BaseChip::OnOptionChanged;`.
    virtual void InitOptionDialog(IOptionListView& dialog);
    virtual void OnOptionChanged(IOptionListView& dialog, int kind);
    virtual void InitOptionDialog(IOptionBitView& dialog);
    virtual void OnOptionChanged(IOptionBitView& dialog, int kind);

    virtual std::uint16_t GetRomChecksum();
    virtual std::uint16_t GetRomByteSum();
    virtual std::uint16_t GetRomWordSum();
    virtual std::uint16_t GetOptionChecksum();
    virtual std::uint16_t GetOptionByteSum();
    virtual std::uint16_t GetOptionWordSum();
    // Sent in the chip parameter block; 0 for every chip.
    virtual int GetAuxChecksum(int which);
    virtual std::uint16_t GetEepromChecksum();
    virtual std::uint16_t GetEepromByteSum();
    // Program CRC continued over the option area.
    virtual std::uint32_t GetImageCrc();
    // Hands the three areas to the three pages; `which` is not used by the base.
    virtual void AttachHexViews(int which);
    virtual void ShowRomChecksum(int readBack);
    virtual void ShowOptionChecksum();
    virtual void ShowEepromChecksum();
    virtual void FormatRomChecksum(int readBack);
    // Shows the CRC and every checksum; readBack is 1 right after a chip read-out.
    virtual void UpdateChecksums(int readBack);
    // CRC of the program area; `withOptions` is for families that use it.
    virtual std::uint32_t GetRomCrc(int withOptions);

    std::span<std::uint8_t> GetRomBuffer() { return program_; }
    std::span<std::uint8_t> GetSwappedRomBuffer() { return swappedProgram_; }
    std::span<std::uint8_t> GetEepromBuffer() { return data_; }
    int GetRomByteSize() const { return bytesPerWord() * romSize_; }
    int GetRomSize() const { return romSize_; }
    int GetOptionSize() const { return optionSize_; }
    int GetOptionByteSize() const { return bytesPerWord() * optionSize_; }
    int GetEepromSize() const { return eepromSize_; }
    int GetInsWidth() const { return insWidth_; }
    int GetClass() const { return class_; }
    int GetSubClass() const { return subClass_; }
    int GetThirdClass() const { return thirdClass_; }
    std::string GetModelName() const { return modelName_; }
    const std::string& GetSeriesName() const { return seriesName_; }
    void SetSeriesName(std::string name) { seriesName_ = std::move(name); }
    int GetRomBase() const { return romBase_; }
    std::uint16_t GetStepMask() const { return stepMask_; }
    void SetStepMask(std::uint16_t mask) { stepMask_ = mask; }
    void SetSteps(std::uint16_t steps) { steps_ = steps; }
    const OptionField* GetOptionFields() const { return optionFields_; }
    void SetOptionFields(const OptionField* fields) { optionFields_ = fields; }
    int GetOptionFieldCount() const { return optionFieldCount_; }
    void SetOptionFieldCount(int count) { optionFieldCount_ = count; }
    int GetOptionWordCount() const { return optionWordCount_; }
    bool GetOptionsInRom() const { return optionsInRom_; }
    int GetOptionByteCount() const { return optionByteCount_; }
    int GetOptionAddress() const { return optionAddress_; }

protected:
    BaseChip(const ChipInit& init, int romBase, int optionAddress);

    IChipHost& host() const { return host_; }
    // The instruction width takes the byte-wide paths up to 8 bits, the 16-bit ones above.
    bool isWordWide() const { return insWidth_ > 8; }

    // The first `bytes` bytes of a buffer, never past its end.
    static std::span<std::uint8_t> leading(std::span<std::uint8_t> buffer, long long bytes);
    // The areas exactly as long as the type row makes them (the buffers may hold more); the
    // option area is taken through GetOptionBuffer.
    std::span<std::uint8_t> programArea() { return leading(program_, GetRomByteSize()); }
    std::span<std::uint8_t> optionArea() { return leading(GetOptionBuffer(), GetOptionByteSize()); }
    std::span<std::uint8_t> dataArea() { return leading(data_, eepromSize_); }
    // A model whose option area lies in a buffer shorter than the type row's option size: the
    // option size becomes what the buffer holds, so whoever reads the size (the download, the
    // parameter block, the views) reads the area and never pads it.
    void limitOptionBytes(std::size_t bytes);

    // Set by model constructors.
    int optionWordCount_ = 0;
    bool optionsInRom_ = false;
    int optionByteCount_ = 0;
    int optionAddress_ = 0;

private:
    static bool acceptRow(const TypeRow& row, const AreaMinimums& minimums, IChipHost& host);
    int bytesPerWord() const { return isWordWide() ? 2 : 1; }

    IChipHost& host_;
    std::string modelName_;
    int class_ = 0;
    int subClass_ = 0;
    int thirdClass_ = 0;
    int romSize_ = 0;
    int optionSize_ = 0;
    int eepromSize_ = 0;
    int insWidth_ = 0;
    std::vector<std::uint8_t> program_;
    std::vector<std::uint8_t> option_;
    std::vector<std::uint8_t> data_;
    std::vector<std::uint8_t> swappedProgram_;
    std::vector<std::uint8_t> swappedOption_;
    std::string seriesName_;
    std::uint16_t stepMask_ = 0;
    std::uint16_t steps_ = 0;
    const OptionField* optionFields_ = nullptr;
    int optionFieldCount_ = 0;
    int romBase_ = 0;
};

} // namespace tarvix
