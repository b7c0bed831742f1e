#pragma once

namespace eng {

// Turns SIGTERM, SIGINT and SIGHUP into a polite request to stop, so the frame loop can finish the
// run the usual way (saving progress) instead of dying mid-frame. A second signal of either
// kind ends the process at once, in case the run no longer gets to its end.
//
// Also ignores SIGPIPE and SIGXFSZ: a closed pipe (--trace /dev/stdout | head) or a file-size
// limit (ulimit -f) then fails the write with EPIPE or EFBIG, which the writer reports, instead
// of killing the process before it has saved.
class StopSignals {
  public:
    // Installs the handlers, once per process; later calls do nothing. Call it first thing in
    // main: a window library that finds a handler of ours in place leaves it there (SDL only
    // installs its own over the default action).
    static void Install();
    // The signal that asked to stop, or 0 when none came.
    static int Received();
    // The signal's name ("SIGTERM", "SIGHUP"), for the run's report.
    static const char* Name(int signal);
};

}  // namespace eng
