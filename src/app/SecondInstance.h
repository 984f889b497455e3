#pragma once
// A start while Snapzel already runs: forward the command text to the running instance.

#include <string>

#include "platform/posix/InstanceIdentity.h"

namespace snapzel {

// Size of the shared block, terminator included.
inline constexpr size_t kSharedBlockSize = 1000;

// Returns the process exit code: 0 when forwarded or when no main window answers; non-zero
// (with a message on stderr) when the command text is too long for the block or the block
// cannot be used.
int ForwardToRunningInstance(const InstanceNames& names, const std::string& commandText);

}  // namespace snapzel
