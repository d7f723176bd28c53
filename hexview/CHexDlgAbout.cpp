#include "hexview/CHexDlgAbout.h"

#include "res/app/tarvixpro.xpm"

#include <QLabel>
#include <QPixmap>

namespace HEXVIEW::INTERNAL {
namespace {

using tarvix::ControlKind;
using tarvix::ControlRow;

constexpr ControlRow kControls[] = {
    {ControlKind::Custom, CHexDlgAbout::PictureId, "", {7, 7, 22, 22}},
    {ControlKind::LText, CHexDlgAbout::VersionId, "", {36, 7, 150, 18}},
    {ControlKind::Custom, CHexDlgAbout::LinkId, "", {36, 27, 150, 9}},
    {ControlKind::DefPushButton, tarvix::IDOK, "OK", {136, 42, 50, 14}},
};

constexpr tarvix::DialogTemplate kTemplate{CHexDlgAbout::TemplateId, "About", 0, {"MS Shell Dlg", 8}, 193, 63,
                                           kControls};

constexpr int kPictureSize = 32; // at 96 dots per inch

} // namespace

CHexDlgAbout::CHexDlgAbout(QWidget* parent)
    : DialogBase(kTemplate, {}, parent)
{
}

void CHexDlgAbout::onInitDialog()
{
    DialogBase::onInitDialog();
    setItemText(VersionId, QStringLiteral("TarvixPro hex view\nBuilt with Qt %1").arg(QString::fromLatin1(qVersion())));

    const int side = static_cast<int>(kPictureSize * (logicalDpiY() / 96.0f));
    auto* picture = new QLabel;
    picture->setPixmap(QPixmap(tarvixpro).scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    replaceItem(PictureId, picture);
    picture->resize(picture->size().expandedTo(QSize(side, side)));

    auto* link = new QLabel(QStringLiteral("<a href=\"https://www.qt.io/\">www.qt.io</a>"));
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    link->setOpenExternalLinks(true);
    replaceItem(LinkId, link);
}

} // namespace HEXVIEW::INTERNAL
