#include "app/CpellucorApp.h"

#include "app/CpellucorDlg.h"
#include "chips/families/Families.h"
#include "chips/optiondlg/QtChipDialogs.h"
#include "platform/hid/HidapiBackend.h"
#include "platform/hid/UdevWatcher.h"
#include "platform/ui/DialogCodes.h"

#include <QTimer>

namespace tarvix {

int CpellucorApp::InitInstance()
{
    HidapiBackend hid;
    UdevWatcher deviceEvents;
    ChipRegistry chips;
    RegisterAllChips(chips);
    QtChipDialogs chipDialogs;
    CpellucorDlg dialog({hid, deviceEvents, chips, chipDialogs});
    // For timing the start-up (bench/compare.sh): close once the first frame is drawn.
    if (qEnvironmentVariableIsSet("TARVIX_EXIT_WHEN_IDLE"))
        QTimer::singleShot(0, &dialog, [&dialog] {
            dialog.repaint();
            dialog.endDialog(IDCANCEL);
        });
    dialog.doModal();
    return 0;
}

} // namespace tarvix
