#pragma once

#include "hexview/core/HexGoTo.h"
#include "hexview/dialogs/HexToolDialog.h"

#include <cstdint>

namespace HEXVIEW::INTERNAL {

// "Go to" (9014): moves the caret to an offset or a page, absolute or relative to the caret or
// the data end, and stays open. It keeps the last relative jump for the view's repeat commands.
// Opaque while active, see-through while not.
class CHexDlgGoTo final : public HexToolDialog {
    Q_OBJECT

public:
    static constexpr int TemplateId = 9014;
    static constexpr int EditId = 9079;
    static constexpr int OffsetId = 9080;
    static constexpr int PageId = 9081;
    static constexpr int AbsoluteId = 9082;
    static constexpr int ForwardId = 9083;
    static constexpr int BackwardId = 9084;
    static constexpr int FromEndId = 9085;
    static constexpr int OffsetsTotalId = 9086;
    static constexpr int OffsetRangeId = 9087;
    static constexpr int PagesTotalId = 9088;
    static constexpr int PageRangeId = 9089;
    static constexpr double InactiveOpacity = 200.0 / 255.0;

    CHexDlgGoTo(IHexView& view, QWidget* parent);

    // A relative jump was made that the view's repeat commands can take again.
    [[nodiscard]] bool CanRepeat() const { return m_direction != 0; }
    // The last relative jump again, forward or back, from where the last jump went.
    void Repeat(bool forward);

    void onInitDialog() override;
    void onOK() override;
    void OnActivate(bool active) override;

private:
    static const tarvix::MessageMapEntry kMessageMap[];

    void OnKindClicked();
    void ShowRanges();
    [[nodiscard]] GoToData Data() const;
    [[nodiscard]] GoToKind Kind() const;
    void JumpTo(std::uint64_t offset);

    std::uint64_t m_remembered{}; // where the last jump went
    std::uint64_t m_distance{};   // bytes of the last relative jump
    int m_direction{};            // 1 forward, -1 backward from the caret, 0 otherwise
};

} // namespace HEXVIEW::INTERNAL
