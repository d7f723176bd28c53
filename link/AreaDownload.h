#pragma once

#include "link/CProgrammerLink.h"
#include "link/IProgressSink.h"

#include <string_view>

namespace tarvix {

class BaseChip;

// The area downloads that store a job in the programmer: a header, the area in data reports
// and one reply. Results: PROG_OK, PROG_FAIL when the programmer reports a failure or another
// sum than the chip's, PROG_COMM_ERROR when a report is not written or read.

// The program area (GetRomByteSize bytes). The header names the model, its codes and sums
// and the package pins (`pinList`, decimal numbers separated by ","). Drives the progress bar;
// in the common layout the bar's run also covers the firmware image that a gang or
// "PROGRAMER_3" programmer receives next (the link's ProgressTotal).
int DownloadProgram(CProgrammerLink& link, BaseChip& chip, std::string_view pinList, IProgressSink& progress);

// The option area (GetOptionByteSize bytes).
int DownloadOption(CProgrammerLink& link, BaseChip& chip);

// The data area (GetEepromSize bytes).
int DownloadData(CProgrammerLink& link, BaseChip& chip);

} // namespace tarvix
