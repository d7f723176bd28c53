#include "app/CpellucorApp.h"

#include "app/CpellucorDlg.h"
#include "chips/families/Families.h"
#include "chips/optiondlg/QtChipDialogs.h"
#include "platform/AppProfile.h"
#include "platform/hid/HidapiBackend.h"
#include "platform/hid/UdevWatcher.h"
#include "platform/ui/QtChineseTexts.h"
#include "platform/ui/ResourceIcon.h"

#include <QApplication>

#include <cstdlib>

namespace tarvix {

void CpellucorApp::InitApplication()
{
    // The program's profile lives under this key.
    QCoreApplication::setOrganizationName(AppProfile::ProfileKey);
    QCoreApplication::setApplicationName(QStringLiteral("TarvixPro"));
    installQtChineseTexts();
    // Every window, message boxes and file dialogs included, shows the program's icon.
    QApplication::setWindowIcon(resourceIcon(QStringLiteral(":/app/tarvixpro.xpm")));
}

int CpellucorApp::InitInstance()
{
    InitApplication();
    HidapiBackend hid;
    UdevWatcher deviceEvents;
    ChipRegistry chips;
    RegisterAllChips(chips);
    QtChipDialogs chipDialogs;
    CpellucorDlg dialog({hid, deviceEvents, chips, chipDialogs});
    // For timing the start-up (bench/compare.sh): the process ends once the window's first frame
    // is drawn, before the work that waits for it.
    if (qEnvironmentVariableIsSet("TARVIX_EXIT_WHEN_IDLE"))
        QObject::connect(&dialog, &DialogBase::firstFrameDrawn, [] { std::_Exit(0); });
    dialog.runAsMainWindow();
    return 0;
}

} // namespace tarvix
