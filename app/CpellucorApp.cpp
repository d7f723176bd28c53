#include "app/CpellucorApp.h"

#include "app/CpellucorDlg.h"
#include "chips/families/Families.h"
#include "chips/optiondlg/QtChipDialogs.h"
#include "platform/hid/HidapiBackend.h"
#include "platform/hid/UdevWatcher.h"

namespace tarvix {

int CpellucorApp::InitInstance()
{
    HidapiBackend hid;
    UdevWatcher deviceEvents;
    ChipRegistry chips;
    RegisterAllChips(chips);
    QtChipDialogs chipDialogs;
    CpellucorDlg dialog({hid, deviceEvents, chips, chipDialogs});
    dialog.doModal();
    return 0;
}

} // namespace tarvix
