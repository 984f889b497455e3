#pragma once
// Starting another program with an argument vector, never through a shell. The program runs
// detached: in a session of its own, with its standard input from /dev/null, default signal
// handling, and no descriptor of ours beyond standard output and error, so a program that
// outlives us holds neither our instance lock nor our sockets. Its exit is collected in the
// background.

#include <string>
#include <vector>

namespace snapzel {

struct StartOutcome {
  bool started = false;
  int error = 0;  // errno when not started (ENOENT: no such program, EACCES: not executable)
};

// `program`: a path, or a bare name looked up on PATH. `args` follow the program's name.
StartOutcome StartDetachedProgram(const std::string& program, const std::vector<std::string>& args);

}  // namespace snapzel
