#pragma once
// Moves and sizes a resizable dialog's controls with the dialog. Each control named in the table
// moves by a share of the change of the dialog's width and height, and grows by a share of it, in
// percent: {id, 0, 100, 100, 0} keeps the left edge, follows the bottom edge and grows with the
// width. The change is measured from the size the dialog had when the layout was started; stop()
// freezes the controls (for a resize the dialog makes itself), start() again takes the places and
// size of that moment as the new starting point.
//
//   constexpr DynamicMove kMoves[] = {{ListId, 0, 0, 100, 100}, {CloseId, 100, 100, 0, 0}};
//   m_layout.start(*this, kMoves); // in onInitDialog, after the controls are placed
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <span>
#include <vector>

namespace tarvix {

class DialogBase;

struct DynamicMove {
    int id;
    int moveX, moveY; // percent of the width and height change the control moves by
    int sizeX, sizeY; // percent of the width and height change it grows by
};

class DynamicLayout final : public QObject {
    Q_OBJECT
public:
    DynamicLayout() = default;

    // Remembers the table (a static one: it must outlive the layout), the controls' places and the
    // dialog's size, and from now on follows every resize of the dialog.
    void start(DialogBase& dialog, std::span<const DynamicMove> moves);
    void stop();
    bool isActive() const { return m_active; }
    // Makes the dialog `by` pixels taller (shorter when negative) while its controls stay where
    // they are, then follows resizes from there. A dialog made shorter than its design may stay
    // that much shorter until it is made taller again.
    void changeDialogHeight(int by);
    // Places the controls for the dialog's present size; resizes of the dialog call it.
    void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placed {
        DynamicMove move;
        QRect start;
    };
    QPointer<DialogBase> m_dialog;
    std::vector<Placed> m_controls;
    QSize m_startSize;
    int m_heightChange = 0; // by changeDialogHeight, in all
    bool m_active = false;
};

} // namespace tarvix
