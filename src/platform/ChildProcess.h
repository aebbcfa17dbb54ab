#pragma once

class QProcess;

// Sets up the children that `process` starts, in the child between fork and
// exec:
// - the child dies with this program, however the program ends (even by
//   SIGKILL);
// - its standard output is `standardOutput`, unless that is -1;
// - it runs argv[0] with the arguments `argv` (ended by a null pointer) as
//   these very bytes; should that fail, QProcess's own start goes on, and
//   reports why.
// `argv` must stay valid until the child has started.
void prepareChildStart(QProcess &process, int standardOutput, char *const *argv);
