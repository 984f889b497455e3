#include "platform/x11/XcbShmSegment.h"

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>

namespace snapzel::x11 {
namespace {

constexpr size_t kPage = 4096;

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

}  // namespace

XcbShmSegment::XcbShmSegment(XcbConnection& connection) : connection_(&connection) {
  if (!connection.HasExtension(&xcb_shm_id)) return;
  auto version = connection.Ask(xcb_shm_query_version_reply, xcb_shm_query_version(connection.get()));
  if (!version) return;
  usable_ = true;
  sharedPixmaps_ = version->shared_pixmaps && version->pixmap_format == XCB_IMAGE_FORMAT_Z_PIXMAP;
  canPassFd_ = version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 2);
}

XcbShmSegment::~XcbShmSegment() { Release(); }

bool XcbShmSegment::Reserve(size_t bytes) {
  if (!usable_ || !connection_) return false;
  if (data_ && size_ >= bytes) return true;
  Release();
  const size_t size = RoundUp(bytes == 0 ? 1 : bytes, kPage);
  if ((canPassFd_ && AttachMemfd(size)) || AttachSysV(size)) return true;
  // A remote server, or one that refuses us: plain GetImage from now on.
  usable_ = false;
  return false;
}

bool XcbShmSegment::AttachMemfd(size_t size) {
  int fd = ::memfd_create("snapzel-grab", MFD_CLOEXEC);
  if (fd < 0) return false;
  void* map = MAP_FAILED;
  if (::ftruncate(fd, static_cast<off_t>(size)) == 0)
    map = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
  if (map == MAP_FAILED) {
    ::close(fd);
    return false;
  }
  xcb_shm_seg_t id = xcb_generate_id(connection_->get());
  // xcb sends the descriptor and closes it.
  if (!connection_->Check(xcb_shm_attach_fd_checked(connection_->get(), id, fd, 0))) {
    ::munmap(map, size);
    return false;
  }
  id_ = id;
  data_ = static_cast<uint8_t*>(map);
  size_ = size;
  sysV_ = false;
  return true;
}

bool XcbShmSegment::AttachSysV(size_t size) {
  int shmId = ::shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
  if (shmId < 0) return false;
  void* map = ::shmat(shmId, nullptr, 0);
  if (map == reinterpret_cast<void*>(-1)) {
    ::shmctl(shmId, IPC_RMID, nullptr);
    return false;
  }
  xcb_shm_seg_t id = xcb_generate_id(connection_->get());
  const bool attached = connection_->Check(xcb_shm_attach_checked(connection_->get(), id, static_cast<uint32_t>(shmId), 0));
  // Marked for removal at once: the segment goes away with the last detach, even after a crash.
  ::shmctl(shmId, IPC_RMID, nullptr);
  if (!attached) {
    ::shmdt(map);
    return false;
  }
  id_ = id;
  data_ = static_cast<uint8_t*>(map);
  size_ = size;
  sysV_ = true;
  for (size_t off = 0; off < size; off += kPage) data_[off] = 0;
  return true;
}

void XcbShmSegment::Release() {
  if (!data_) return;
  if (connection_ && connection_->ok()) connection_->Check(xcb_shm_detach_checked(connection_->get(), id_));
  if (sysV_)
    ::shmdt(data_);
  else
    ::munmap(data_, size_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace snapzel::x11
