// One upload through the program's FTP transfer, for ftp_upload_bench.py:
//   ftp_upload_once HOST PORT USER PASSWORD FILE
// Passive mode, as curl uses by default. Prints the seconds it took; exit 1 on failure.
#include <chrono>
#include <cstdio>

#include "platform/posix/FtpTransfer.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s HOST PORT USER PASSWORD FILE\n", argv[0]);
    return 2;
  }
  snapzel::FtpServer server;
  server.host = argv[1];
  server.port = argv[2];
  server.user = argv[3];
  server.password = argv[4];
  server.passive = true;
  snapzel::FtpTransfer transfer;
  const auto start = std::chrono::steady_clock::now();
  const snapzel::FtpResult result = transfer.Upload(server, argv[5], {});
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (!result.ok) {
    std::fprintf(stderr, "%s\n", result.error.c_str());
    return 1;
  }
  std::printf("%.6f\n", took.count());
  return 0;
}
