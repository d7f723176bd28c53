// DialogBase: the dialog font and its units, the client area's anchored controls, and the size
// and place of the application's window on the screen.
#include "platform/ui/DialogBase.h"

#include "platform/ui/ModalHooks.h"
#include "platform/ui/Utf8Text.h"

#include <QVBoxLayout>
#include <QEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace tarvix {

namespace {

QSize g_testBaseUnits;

// MulDiv: a * b / c rounded half away from zero.
int mulDiv(int a, int b, int c)
{
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

// The title bar and borders a window manager adds; unknown before the window is shown.
constexpr int FrameAllowance = 48;

int follow(Follow how, int band, int whole)
{
    switch (how) {
    case Follow::None:
        return 0;
    case Follow::Upper:
        return band;
    case Follow::All:
        return whole;
    }
    return 0;
}

} // namespace

QFont DialogBase::dialogFont(const DialogFont& font)
{
    QFont result;
    // The template's face stays behind the fixed family for a system that lacks it.
    result.setFamilies({DialogFontFamily, fromUtf8(font.face)});
    result.setPointSize(DialogFontPointSize);
    return result;
}

QFont DialogBase::resourceFont(const QString& face, int cellHeight, QFont::Weight weight)
{
    // A face the system lacks (families are matched by name, as fonts are) is the dialog font's,
    // named alone: each face named first brings the font system's list of fallback fonts for it,
    // a costly sort of every font, for the glyphs the dialog font already has.
    const bool lacksFace = !QFontDatabase::families().contains(face, Qt::CaseInsensitive);
    QFont font;
    font.setFamilies(lacksFace ? QStringList{DialogFontFamily} : QStringList{face, DialogFontFamily});
    font.setWeight(weight);
    font.setStyleHint(QFont::SansSerif);
    // Each size tried loads a font of its own (a few million instructions apiece), so a size once
    // found is kept for the windows that ask again.
    static std::map<std::tuple<QString, int, int>, int> found;
    const auto key = std::make_tuple(face, cellHeight, static_cast<int>(weight));
    if (const auto it = found.find(key); it != found.end()) {
        font.setPixelSize(it->second);
        return font;
    }
    const auto fits = [&font, cellHeight](int pixels) {
        font.setPixelSize(pixels);
        return QFontMetrics(font).height() <= cellHeight;
    };
    // The tallest size whose lines fit, as counting down from the cell height finds it (the
    // height grows with the size).
    const int cell = std::max(cellHeight, 1);
    const QFont dialog(DialogFontFamily, DialogFontPointSize);
    const QFontInfo dialogInfo(dialog);
    const int guess = mulDiv(cell, dialogInfo.pixelSize(), std::max(QFontMetrics(dialog).height(), 1));
    int pixels = std::clamp(guess, 1, cell);

    // The dialog font's ascent and descent grow in proportion to the size, so its heights follow
    // from those of the dialog font already loaded, and no size need be tried. QFontMetrics
    // rounds ascent and descent apart: a value too close to a half to tell falls back to trying
    // sizes, as a face of its own does.
    const QFontMetricsF dialogMetrics(dialog);
    const qreal dialogPixels = std::max(dialogInfo.pixelSize(), 1);
    const auto predictedHeight = [&](int size) -> std::optional<int> {
        const qreal scale = size / dialogPixels;
        const qreal slack = (1 + scale) / 64;
        int height = 0;
        for (const qreal value : {dialogMetrics.ascent() * scale, dialogMetrics.descent() * scale}) {
            if (std::abs(value - std::floor(value) - 0.5) < slack)
                return std::nullopt;
            height += qRound(value);
        }
        return height;
    };
    const auto predictedSize = [&]() -> std::optional<int> {
        int size = pixels;
        for (;;) {
            const auto height = predictedHeight(size);
            if (!height)
                return std::nullopt;
            if (*height <= cellHeight) {
                if (size == cell)
                    return size;
                const auto next = predictedHeight(size + 1);
                if (!next)
                    return std::nullopt;
                if (*next > cellHeight)
                    return size;
                ++size;
            } else if (size == 1) {
                return size;
            } else {
                --size;
            }
        }
    };
    // The lines are the dialog font's when the system lacks the face and the dialog family has
    // one style, which every weight then draws (bolder weights emboldened, with the same lines).
    bool known = false;
    if (lacksFace && dialogInfo.family() == DialogFontFamily && QFontDatabase::styles(DialogFontFamily).size() == 1) {
        if (const auto size = predictedSize()) {
            pixels = *size;
            known = true;
        }
    }
    if (!known) {
        if (fits(pixels)) {
            while (pixels < cell && fits(pixels + 1))
                ++pixels;
        } else {
            while (pixels > 1) {
                if (fits(--pixels))
                    break;
            }
        }
    }
    found.emplace(key, pixels);
    font.setPixelSize(pixels);
    return font;
}

void DialogBase::setBaseUnitsForTest(int baseX, int baseY)
{
    g_testBaseUnits = QSize(baseX, baseY);
}

QSize DialogBase::baseUnits() const
{
    if (g_testBaseUnits.width() > 0 && g_testBaseUnits.height() > 0)
        return g_testBaseUnits;
    // Measured once per opening rather than once per control: each measure lays the alphabet
    // out afresh.
    if (!m_baseUnits.isValid()) {
        const QFontMetrics fm(dialogFont(m_template.font));
        const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        m_baseUnits = {(width / 26 + 1) / 2, fm.height()};
    }
    return m_baseUnits;
}

QRect DialogBase::duToPx(const DuRect& r) const
{
    const QSize base = baseUnits();
    return {mulDiv(r.x, base.width(), 4), mulDiv(r.y, base.height(), 8), mulDiv(r.cx, base.width(), 4),
            mulDiv(r.cy, base.height(), 8)};
}

void DialogBase::setMinimumClientSize(QSize size)
{
    if (!m_client)
        return;
    m_client->setMinimumSize(size.boundedTo(m_designClient));
    // The window's own minimum follows at once, so a resize right after is not held back.
    if (m_layout)
        m_layout->activate();
}

bool DialogBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && !m_firstFrameSeen && watched == windowHandle()
        && windowHandle()->isExposed()) {
        // Handling this event paints and shows the frame; both calls queue behind it.
        m_firstFrameSeen = true;
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &DialogBase::firstFrameDrawn, Qt::QueuedConnection);
        QMetaObject::invokeMethod(this, [this] { onFirstFrame(); }, Qt::QueuedConnection);
    }
    if (watched == m_client && m_client && event->type() == QEvent::Resize) {
        layoutClient();
        onSize(m_client->size());
    }
    return QDialog::eventFilter(watched, event);
}

void DialogBase::layoutClient()
{
    if (!m_client)
        return;
    const QSize size = m_client->size();
    if (m_toolBar)
        m_toolBar->setGeometry(0, 0, size.width(), m_toolBar->sizeHint().height());
    if (m_anchored.empty())
        return;
    const int dx = size.width() - m_designClient.width();
    const int dy = size.height() - m_designClient.height();
    const int lowerBand = dy > 0 ? dy / 3 : 0;
    const int upperBand = dy - lowerBand;
    for (const AnchoredItem& anchored : m_anchored) {
        if (!anchored.widget)
            continue;
        const QRect& design = anchored.design;
        const ControlAnchor& anchor = anchored.anchor;
        const int left = design.x() + follow(anchor.left, dx, dx);
        const int right = design.x() + design.width() + follow(anchor.right, dx, dx);
        const int top = design.y() + follow(anchor.top, upperBand, dy);
        const int bottom = design.y() + design.height() + follow(anchor.bottom, upperBand, dy);
        anchored.widget->setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
    }
}

void DialogBase::fitToScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !m_client)
        return;
    const QRect free = screen->availableGeometry();
    const int menu = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    const QSize least = m_client->minimumSize();
    const QSize client(std::clamp(free.width() - FrameAllowance / 4, least.width(), m_designClient.width()),
                       std::clamp(free.height() - FrameAllowance - menu, least.height(), m_designClient.height()));
    resize(client.width(), client.height() + menu);
    // Centred with room for the frame; a window larger than the free area starts at its corner.
    move(free.x() + std::max(0, (free.width() - width()) / 2),
         free.y() + std::max(0, (free.height() - height() - FrameAllowance) / 2));
}

int DialogBase::runAsMainWindow()
{
    if (!openFresh())
        return result();
    fitToScreen();
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    ModalHooks::arm(*this);
    if (!m_ended)
        loop.exec();
    return result();
}

} // namespace tarvix
