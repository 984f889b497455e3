#include "app/SecondInstance.h"

#include <cstdio>
#include <exception>

#include "core/CommandLine.h"
#include "platform/posix/FileLock.h"
#include "platform/posix/InstanceChannel.h"
#include "platform/posix/ShareMemory.h"

namespace snapzel {

int ForwardToRunningInstance(const InstanceNames& names, const std::string& commandText) {
  if (commandText.size() >= kSharedBlockSize) {
    // Cutting the text could turn it into another file name; refuse it whole.
    std::fprintf(stderr, "snapzel: the command line is too long to forward (%zu bytes, at most %zu)\n",
                 commandText.size(), kSharedBlockSize - 1);
    return 2;
  }
  // Two second starts at the same moment would share the one block: take turns.
  FileLock turn;
  turn.Acquire(names.forwardLock);

  InstanceClient client;
  if (!client.Connect(names.socketPath)) return 0;  // no main window yet: the command is dropped

  try {
    ShareMemory block;
    block.OpenMapping(names.sharedBlock, kSharedBlockSize);
    block.WriteText(commandText);
    InstanceMessage msg;
    if (commandText.empty())
      msg = {WM_INSTANCE_SHOW, kInstanceShowParam, kInstanceShowParam};
    else
      msg = {WM_INSTANCE_COMMAND, static_cast<int32_t>(CommandSource::SharedMemory), 0};
    bool sent = client.Send(msg);
    block.Unlink();
    if (!sent) {
      std::fprintf(stderr, "snapzel: the running instance did not answer\n");
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "snapzel: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace snapzel
