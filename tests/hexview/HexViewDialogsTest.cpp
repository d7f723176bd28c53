// Printing, the font dialog and the about box of the view, answered through their test seams,
// and the captions of every dialog of the view.
#include "HexViewFixture.h"

#include "hexview/CHexDlgAbout.h"
#include "hexview/CHexDlgCallback.h"
#include "hexview/HexColor.h"
#include "hexview/core/HexPrintPages.h"
#include "platform/ui/FontDialogService.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/ModalHooks.h"
#include "platform/ui/PrintDialogService.h"
#include "support/CutCaptions.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace HEXVIEW;
using namespace hextest;
using enum HexCommand;
using tarvix::PrintAnswer;

namespace {

// Pages of a PDF file: its page objects.
int PdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    const QString text = QString::fromLatin1(file.readAll());
    int n = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next())
        ++n;
    return n;
}

class HexPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        view = MakeView(host);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        linesPerPage = Impl(*view).MakePrintLayout(printer).linesPerPage;
        ASSERT_GT(linesPerPage, 4u);
    }

    // Attaches lines of 16 bytes, plus extra bytes.
    void AttachLines(std::uint64_t lines, std::size_t extra = 0)
    {
        buf.assign(static_cast<std::size_t>(lines * 16) + extra, 0x3C);
        view->AttachData(Attach(buf));
    }
    // Prints with the answer; the pages of the PDF, or -1 when none was written.
    int Print(QPrinter::PrintRange range, int from = 1, int to = 1)
    {
        const QString path = dir.filePath(QStringLiteral("out%1.pdf").arg(++printed));
        script.answer(PrintAnswer{path, range, from, to});
        view->RunCommand(CMD_PRINT_DLG);
        return PdfPages(path);
    }

    QTemporaryDir dir;
    NotifyHost host;
    IHexViewPtr view;
    std::vector<std::uint8_t> buf;
    std::uint64_t linesPerPage{};
    tarvix::PrintDialogScript script;
    tarvix::MessageBoxResponder boxes;
    int printed{};
};

TEST_F(HexPrint, AllPagesHoldEveryLineWithoutABlankPage)
{
    EXPECT_EQ(Print(QPrinter::AllPages), 1); // no data: the frame alone
    AttachLines(2 * linesPerPage);
    EXPECT_EQ(Print(QPrinter::AllPages), 2);
    AttachLines(2 * linesPerPage, 1);
    EXPECT_EQ(Print(QPrinter::AllPages), 3);
    EXPECT_TRUE(boxes.calls().empty());

    ASSERT_EQ(script.calls().size(), 3u);
    const tarvix::PrintDialogCall& call = script.calls()[0];
    EXPECT_FALSE(call.setup.selection);
    EXPECT_EQ(call.preselected, QPrinter::PageRange);
    EXPECT_EQ(call.setup.minPage, 1);
    EXPECT_EQ(call.setup.maxPage, 0xFFFF);
    EXPECT_EQ(call.fromPage, 1);
    EXPECT_EQ(call.toPage, 1);
}

TEST_F(HexPrint, PageRangesAreCutToTheDocument)
{
    AttachLines(2 * linesPerPage + 3); // three pages
    EXPECT_EQ(Print(QPrinter::PageRange, 2, 9), 2);
    EXPECT_EQ(Print(QPrinter::PageRange, 1, 1), 1);
    EXPECT_EQ(Print(QPrinter::PageRange, 4, 9), -1); // past the end: nothing is printed
    script.answer(std::nullopt);
    view->RunCommand(CMD_PRINT_DLG); // cancelled
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(HexPrint, ASelectionPrintsTheLinesItTouchesOnAsManyPagesAsNeeded)
{
    AttachLines(3 * linesPerPage);
    view->SetSelection({{0x16, 20, 0}}, false, false);
    EXPECT_EQ(Print(QPrinter::Selection), 1);
    EXPECT_TRUE(script.calls().back().setup.selection);
    EXPECT_EQ(script.calls().back().preselected, QPrinter::Selection);
    view->SetSelection({{8, (linesPerPage + 1) * 16, 0}}, false, false);
    EXPECT_EQ(Print(QPrinter::Selection), 2);
    // The screen keeps its layout and scroll position.
    EXPECT_EQ(Impl(*view).VPos(), 0u);
    EXPECT_EQ(view->GetCapacity(), 16u);
}

TEST_F(HexPrint, FailuresAreTold)
{
    AttachLines(4);
    script.answer(PrintAnswer{dir.filePath(QStringLiteral("no/such/folder/out.pdf")), QPrinter::AllPages, 1, 1});
    view->RunCommand(CMD_PRINT_DLG);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Internal printer initialization error!");
    EXPECT_EQ(boxes.calls()[0].caption, "Error");
    EXPECT_EQ(boxes.calls()[0].icon, tarvix::MsgIcon::Error);

    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    script.answer(PrintAnswer{{}, QPrinter::AllPages, 1, 1}); // the system's printer
    view->RunCommand(CMD_PRINT_DLG);
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[1].text, "No printer found!");
    EXPECT_EQ(boxes.calls()[1].caption, tarvix::MessageBoxService::kDefaultCaption);
    EXPECT_EQ(boxes.calls()[1].icon, tarvix::MsgIcon::None);
}

TEST_F(HexPrint, FontsScaleToThePrinterExactly)
{
    AttachLines(4);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    const INTERNAL::HexPrintLayout pl = Impl(*view).MakePrintLayout(printer);
    const double scale = 600.0 / view->GetWindowByKind(HexWindowKind::View)->logicalDpiY();
    const auto& screen = Impl(*view).Layout();
    // Cell width and line height follow the resolution, within the rounding of one screen pixel.
    EXPECT_NEAR(pl.lay.CharWidth(), screen.CharWidth() * scale, scale);
    EXPECT_NEAR(pl.lay.LineHeight(), screen.LineHeight() * scale, scale);
    EXPECT_EQ(pl.page.width(), printer.width() - 300);
    EXPECT_EQ(pl.page.height(), printer.height() - 300);
}

TEST(HexViewFont, TheChosenFontAndColourApply)
{
    NotifyHost host;
    auto view = MakeView(host);
    tarvix::FontDialogScript fonts;
    const QFont before = view->GetFontInfo();
    const HEXPALETTE palette = view->GetPalette();

    fonts.answer(std::nullopt);
    view->RunCommand(CMD_APPEAR_FONT_DLG);
    EXPECT_EQ(view->GetFontInfo(), before);
    ASSERT_EQ(fonts.calls().size(), 1u);
    EXPECT_EQ(fonts.calls()[0].initial, before);
    EXPECT_EQ(fonts.calls()[0].initialColor, ToQColor(palette[HexClr::HexText]));

    QFont chosen = before;
    chosen.setPointSize(before.pointSize() + 3);
    fonts.answer(tarvix::FontChoice{chosen, QColor(0, 128, 0)});
    view->RunCommand(CMD_APPEAR_FONT_DLG);
    EXPECT_EQ(view->GetFontInfo().pointSize(), before.pointSize() + 3);
    EXPECT_EQ(view->GetPalette()[HexClr::HexText], RGB(0, 128, 0));
    EXPECT_EQ(view->GetPalette()[HexClr::HexTextAlt], RGB(0, 128, 0));
    EXPECT_EQ(view->GetPalette()[HexClr::SelText], palette[HexClr::SelText]);
}

TEST(HexViewAbout, TheAboutBoxShowsPictureVersionAndLink)
{
    NotifyHost host;
    auto view = MakeView(host);
    tarvix::ModalHooks hooks;
    bool seen = false;
    hooks.on(INTERNAL::CHexDlgAbout::TemplateId, [&](tarvix::DialogBase& d) {
        seen = true;
        EXPECT_FALSE(d.itemText(INTERNAL::CHexDlgAbout::VersionId).isEmpty());
        auto* picture = d.itemAs<QLabel>(INTERNAL::CHexDlgAbout::PictureId);
        ASSERT_NE(picture, nullptr);
        const int side = static_cast<int>(32 * (d.logicalDpiY() / 96.0f));
        EXPECT_EQ(picture->pixmap().size(), QSize(side, side));
        auto* link = d.itemAs<QLabel>(INTERNAL::CHexDlgAbout::LinkId);
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->text().contains(QStringLiteral("href")));
        d.button(1)->click();
    });
    EXPECT_TRUE(view->IsCommandAvailable(CMD_ABOUT_DLG));
    view->RunCommand(CMD_ABOUT_DLG);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(hooks.unexpected().empty());
}

// With the fonts the program installs, every dialog of the view shows its button, box, label,
// group and list header captions whole.
TEST(HexViewDialogs, EveryCaptionShowsWhole)
{
    NotifyHost host;
    auto view = MakeView(host);
    std::vector<std::uint8_t> buf(64, 0x3C);
    view->AttachData(Attach(buf));
    const std::pair<HexCommand, HexWindowKind> dialogs[] = {
        {CMD_MODIFY_OPERS_DLG, HexWindowKind::Modify}, // with its operations and fill pages
        {CMD_TEMPL_DLG_MGR, HexWindowKind::TemplMgr},  {CMD_BKM_DLG_MGR, HexWindowKind::Bookmarks},
        {CMD_DATAINTERP_DLG, HexWindowKind::DataInterp}, {CMD_ENCODING_DLG, HexWindowKind::Encoding},
        {CMD_NAV_GOTO_DLG, HexWindowKind::GoTo},        {CMD_SEARCH_DLG, HexWindowKind::Search},
    };
    for (const auto& [command, kind] : dialogs) {
        view->RunCommand(command);
        const QWidget* dialog = view->GetWindowByKind(kind);
        ASSERT_NE(dialog, nullptr) << static_cast<int>(command);
        const QStringList cut = tarvix::test::CutCaptions(*dialog);
        EXPECT_TRUE(cut.isEmpty()) << dialog->windowTitle().toStdString() << ":\n" << cut.join('\n').toStdString();
    }

    tarvix::ModalHooks hooks;
    bool aboutSeen = false;
    hooks.on(INTERNAL::CHexDlgAbout::TemplateId, [&](tarvix::DialogBase& about) {
        aboutSeen = true;
        const QStringList cut = tarvix::test::CutCaptions(about);
        EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
        about.button(tarvix::IDOK)->click();
    });
    view->RunCommand(CMD_ABOUT_DLG);
    EXPECT_TRUE(aboutSeen);

    INTERNAL::CHexDlgCallback progress(QStringLiteral("Replacing..."), 0, 100, view->GetWindowByKind(HexWindowKind::View));
    progress.createModeless();
    const QStringList cut = tarvix::test::CutCaptions(progress);
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
    progress.RequestClose();
}

TEST(HexViewModals, AViewDestroyedInsideItsModalDialogGoesOnceTheDialogHasReturned)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    for (const HexCommand cmd : {CMD_ABOUT_DLG, CMD_APPEAR_FONT_DLG, CMD_PRINT_DLG}) {
        SCOPED_TRACE(static_cast<int>(cmd));
        NotifyHost host;
        auto view = MakeView(host);
        std::vector<std::uint8_t> buf(64, 0x3C);
        view->AttachData(Attach(buf));
        IHexView* raw = view.get();
        const auto letGo = [&] {
            view.release()->DestroyCtrl(); // the owner lets go while the dialog is open
            EXPECT_EQ(raw->GetWindowByKind(HexWindowKind::View), nullptr);
        };
        tarvix::ModalHooks hooks;
        hooks.on(INTERNAL::CHexDlgAbout::TemplateId, [&](tarvix::DialogBase&) { letGo(); });
        tarvix::FontDialogScript fonts;
        fonts.whileShown(letGo);
        fonts.answer(tarvix::FontChoice{QFont(), QColor(0, 128, 0)});
        tarvix::PrintDialogScript print;
        print.whileShown(letGo);
        print.answer(PrintAnswer{pdf, QPrinter::AllPages});

        raw->RunCommand(cmd);
        EXPECT_FALSE(view); // the letting go happened
        EXPECT_TRUE(hooks.unexpected().empty());
        ASSERT_FALSE(host.codes.empty());
        EXPECT_EQ(host.codes.back(), kDestroyed);
        EXPECT_FALSE(QFile::exists(pdf)); // nothing printed for a view that went
        QCoreApplication::sendPostedEvents(); // the view is deleted now
    }
}

} // namespace
