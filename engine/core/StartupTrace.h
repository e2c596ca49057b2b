#pragma once
// Start-up marks: when the environment variable CELLBREAK_STARTUP_TRACE names a file, each
// Mark records a phase's name with the moment it ended (CLOCK_MONOTONIC, ns), and Write puts
// them into that file, one "mark <name> <ns>" line each, in the order they were made. Without
// the variable a Mark is one branch on a flag read once. bench/startup/probe.py reads the file
// to print where a start goes.
//
//   engine::StartupTrace::Mark("settings");   // after the settings are loaded
//   ...
//   engine::StartupTrace::Write();            // after the first frame; later marks are dropped
//
// Marks keep the first kMaxMarks and refuse the rest. Thread-safe; names must be literals.

namespace engine {

class StartupTrace {
public:
    static constexpr int kMaxMarks = 32;

    // True when a trace file was asked for.
    static bool enabled();
    // Records that the phase name has ended now; does nothing when no trace is asked for.
    static void Mark(const char* name);
    // Writes the marks made so far to the trace file (once; later calls do nothing).
    static void Write();
};

}  // namespace engine
