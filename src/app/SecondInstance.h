#pragma once
// A start while Snapzel already runs: forward the command text to the running instance.

#include <string>

#include "platform/posix/InstanceIdentity.h"

namespace snapzel {

// Size of the shared block, terminator included.
inline constexpr size_t kSharedBlockSize = 1000;

// How long a second start waits for the running instance to take its command.
inline constexpr int kAnswerLimitMs = 10000;

// Returns the process exit code: 0 when forwarded (the running instance answers as soon as it
// has taken the command) or when no main window listens; non-zero with a message on stderr
// when the command text (a file name made absolute) is too long for the block, the block
// cannot be used, or the running instance does not answer within kAnswerLimitMs (3).
int ForwardToRunningInstance(const InstanceNames& names, const std::string& commandText);

}  // namespace snapzel
