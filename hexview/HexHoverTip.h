#pragma once

#include <QLabel>
#include <QString>

#include <cstdint>
#include <optional>

namespace HEXVIEW::INTERNAL {

// The two hover tooltips of the view; the values are their timer ids.
enum class HexTipKind : std::uint8_t { Bookmark = 1, TemplateField = 3 };

// What a hover tooltip shows over a byte: the bookmark's description or the template field's
// name. The id tells items apart, so the tip is shown once per item the pointer enters and is
// never left pointing at an item that is gone.
struct HexHoverItem {
    std::uint64_t id{};
    QString text;
};

// Answers the view's hover questions. The bookmark store and the template manager answer
// through it once the view has them; until then the view shows no hover tooltips.
class IHexHoverSource {
public:
    // The bookmark at the offset.
    [[nodiscard]] virtual std::optional<HexHoverItem> BookmarkAt(std::uint64_t offset) const = 0;
    // The field of an applied template at the offset, while template tooltips are switched on.
    [[nodiscard]] virtual std::optional<HexHoverItem> TemplateFieldAt(std::uint64_t offset) const = 0;

protected:
    ~IHexHoverSource() = default;
};

// A tooltip window its owner places, fills and hides itself (the system tooltip follows the
// pointer and hides on its own schedule). It keeps its own copy of the text, shown as written; a
// title goes above it in bold.
class HexTrackTip final : public QLabel {
    Q_OBJECT

public:
    explicit HexTrackTip(QWidget* owner);

    void ShowAt(const QPoint& globalPos, const QString& text, const QString& title = {});
};

} // namespace HEXVIEW::INTERNAL
