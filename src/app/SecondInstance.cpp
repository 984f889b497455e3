#include "app/SecondInstance.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <exception>
#include <vector>

#include "core/CommandLine.h"
#include "platform/posix/FileLock.h"
#include "platform/posix/InstanceChannel.h"
#include "platform/posix/ShareMemory.h"

namespace snapzel {

namespace {

std::string WorkingFolder() {
  std::vector<char> buf(4096);
  while (::getcwd(buf.data(), buf.size()) == nullptr) {
    if (errno != ERANGE || buf.size() > (1u << 20)) return {};
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

int NoAnswer() {
  std::fprintf(stderr, "snapzel: the running instance does not answer (waited %d s)\n", kAnswerLimitMs / 1000);
  return 3;
}

}  // namespace

int ForwardToRunningInstance(const InstanceNames& names, const std::string& ownCommandText) {
  // The running instance has its own working folder: a relative file name is made absolute
  // here, where the user typed it.
  const std::string commandText = AbsoluteCommandText(ownCommandText, WorkingFolder());
  if (commandText.size() >= kSharedBlockSize) {
    // Cutting the text could turn it into another file name; refuse it whole.
    std::fprintf(stderr, "snapzel: the command line is too long to forward (%zu bytes, at most %zu)\n",
                 commandText.size(), kSharedBlockSize - 1);
    return 2;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerLimitMs);
  auto remainingMs = [&] {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
  };
  // Two second starts at the same moment would share the one block: take turns.
  FileLock turn;
  if (!turn.AcquireWithin(names.forwardLock, kAnswerLimitMs)) return NoAnswer();

  InstanceClient client;
  if (!client.Connect(names.socketPath, remainingMs())) {
    if (client.timedOut()) return NoAnswer();
    if (client.foreignPeer()) {
      std::fprintf(stderr, "snapzel: the instance socket %s belongs to another user\n", names.socketPath.c_str());
      return 1;
    }
    return 0;  // no main window yet: the command is dropped
  }

  try {
    ShareMemory block;
    block.OpenMapping(names.sharedBlock, kSharedBlockSize);
    block.WriteText(commandText);
    InstanceMessage msg;
    if (commandText.empty())
      msg = {WM_INSTANCE_SHOW, kInstanceShowParam, kInstanceShowParam};
    else
      msg = {WM_INSTANCE_COMMAND, static_cast<int32_t>(CommandSource::SharedMemory), 0};
    // The running instance answers once it has copied the block, before it runs the command.
    bool sent = client.Send(msg, nullptr, remainingMs());
    block.Unlink();
    if (!sent) {
      if (client.timedOut()) return NoAnswer();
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
