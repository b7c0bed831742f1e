#pragma once

namespace eng {

// Turns SIGTERM, SIGINT and SIGHUP into a polite request to stop, so the frame loop can finish the
// run the usual way (saving progress) instead of dying mid-frame. A second signal of either
// kind ends the process at once, in case the run no longer gets to its end.
class StopSignals {
  public:
    // Installs the handlers; call once the window (whose library installs its own) exists.
    static void Install();
    // The signal that asked to stop, or 0 when none came.
    static int Received();
    // The signal's name ("SIGTERM", "SIGHUP"), for the run's report.
    static const char* Name(int signal);
};

}  // namespace eng
