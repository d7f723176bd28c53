#include "app/CpellucorApp.h"

#include "app/CpellucorDlg.h"
#include "chips/families/Families.h"
#include "chips/optiondlg/QtChipDialogs.h"
#include "platform/hid/HidapiBackend.h"
#include "platform/hid/UdevWatcher.h"

#include <QTimer>

#include <cstdlib>

namespace tarvix {

int CpellucorApp::InitInstance()
{
    HidapiBackend hid;
    UdevWatcher deviceEvents;
    ChipRegistry chips;
    RegisterAllChips(chips);
    QtChipDialogs chipDialogs;
    CpellucorDlg dialog({hid, deviceEvents, chips, chipDialogs});
    // For timing the start-up (bench/compare.sh): the first call the window's loop takes draws
    // the first frame and ends the process there, before the work deferred behind it.
    if (qEnvironmentVariableIsSet("TARVIX_EXIT_WHEN_IDLE"))
        QTimer::singleShot(0, &dialog, [&dialog] {
            dialog.repaint();
            std::_Exit(0);
        });
    dialog.doModal();
    return 0;
}

} // namespace tarvix
