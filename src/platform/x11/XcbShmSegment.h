#pragma once
// A block of memory shared with the X server (MIT-SHM), kept between grabs: the server writes
// images straight into it, and reusing it spares the page faults of fresh memory on every grab.

#include <xcb/shm.h>

#include <cstddef>
#include <cstdint>

#include "platform/x11/XcbConnection.h"

namespace snapzel::x11 {

class XcbShmSegment {
 public:
  explicit XcbShmSegment(XcbConnection& connection);
  ~XcbShmSegment();
  XcbShmSegment(const XcbShmSegment&) = delete;
  XcbShmSegment& operator=(const XcbShmSegment&) = delete;

  // The server offers shared memory to this client (same machine, extension present).
  bool Usable() const { return usable_; }
  // The server can draw into pixmaps made on a segment (ShmCreatePixmap, Z format).
  bool SharedPixmaps() const { return sharedPixmaps_; }
  // Makes the segment at least `bytes` large, its pages already touched; false when shared
  // memory cannot be had (Usable() turns false then).
  bool Reserve(size_t bytes);
  xcb_shm_seg_t id() const { return id_; }
  const uint8_t* data() const { return data_; }
  uint8_t* data() { return data_; }
  size_t size() const { return size_; }
  // The connection is closing or closed (the server lets go of the segment by itself): from
  // now on the segment only unmaps its memory.
  void Disconnected() { connection_ = nullptr; }

 private:
  bool AttachMemfd(size_t bytes);
  bool AttachSysV(size_t bytes);
  void Release();

  XcbConnection* connection_;
  bool usable_ = false;
  bool sharedPixmaps_ = false;
  bool canPassFd_ = false;
  xcb_shm_seg_t id_ = 0;
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  bool sysV_ = false;
};

}  // namespace snapzel::x11
