#pragma once
// The program's one control flow: the phases in their fixed order and the two
// ways a run ends.

#include "dialogue/console_services.h"

namespace kk {

// Thrown by EndProgram; only RunMainFlow catches it.
struct ProgramEnd {
  int exitStatus;
};

// An end of the dialogue: the run stops here (the main flow closes the files)
// with `exitStatus`, 0 for the normal end and the user's own ends.
[[noreturn]] void EndProgram(int exitStatus = 0);

// Runs the whole dialogue and returns the exit status: what EndProgram was
// given, the error number after a stop message, 1 when the keyboard input
// ran out, 128 + signal when a signal ended the run. All files are closed on
// return; the screen keeps its content.
int RunMainFlow(ConsoleServices& console);

// Writes the stop message of a RuntimeStop below the cursor.
void ShowStopMessage(TextScreen& screen, int errorNumber, int position);

}  // namespace kk
