#include "chips/optiondlg/QtChipDialogs.h"

#include "chips/optiondlg/CCfgListDlg.h"
#include "chips/optiondlg/CConfigDlg.h"
#include "chips/optiondlg/CSelect24CxxDlg.h"

namespace tarvix {

bool QtChipDialogs::runOptionList(BaseChip& chip, OptionWords& words)
{
    return CCfgListDlg::run(chip, words);
}

bool QtChipDialogs::runOptionBits(BaseChip& chip)
{
    return CConfigDlg::run(chip);
}

std::optional<int> QtChipDialogs::choose24Cxx()
{
    return CSelect24CxxDlg::run();
}

} // namespace tarvix
