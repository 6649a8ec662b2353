#pragma once

// Points where a test may have the process die as a workstation that crashes would: the process
// counts each point it passes, and when the environment variable TAMSEL_KILL_AT_POINT holds N it
// kills itself with SIGKILL at the Nth. The points stand where the books or a file are between
// two states (a document written but not committed, a commit half-way, a file written aside but
// not yet renamed), so a test kills at the same place on any machine, however fast or busy.
// Without the variable, as always outside tests, a point does nothing.

namespace core {

// The variable a test sets for the process it starts.
inline constexpr const char* KillAtPointVariable = "TAMSEL_KILL_AT_POINT";

// Whether this process counts kill points (the variable holds a number above 0).
bool killPointsArmed();
void killPoint();

} // namespace core
