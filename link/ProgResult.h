#pragma once

namespace tarvix {

// Results of the programmer commands; callers turn them into their own texts.
enum ProgResult : int {
    PROG_OK = 1,           // done; the reply was as expected
    PROG_FAIL = -1,        // the programmer reported a failure, or its sum or echo does not match
    PROG_COMM_ERROR = -2,  // a report was not written or read (silence included), or a wrong reply
    PROG_UNEXPECTED = 0,   // a reply with the wrong class or echo, where a command says so
};

} // namespace tarvix
