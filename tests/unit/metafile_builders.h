#pragma once
// Tiny hand-made metafiles: a filled rectangle in a WMF (with the placeable header) and in an
// EMF, as drawing programs write them.

#include "bytes_builder.h"

namespace snapzel::testing {

// A 200 x 100 WMF (96 units per inch) filling (50,20)-(150,80) with `colorRef` (0x00BBGGRR).
inline std::vector<uint8_t> RectangleWmf(uint32_t colorRef) {
  Bytes records;
  records.u32(5).u16(0x020B).u16(0).u16(0);                    // SETWINDOWORG y, x
  records.u32(5).u16(0x020C).u16(100).u16(200);                // SETWINDOWEXT y, x
  records.u32(7).u16(0x02FC).u16(0).u32(colorRef).u16(0);      // CREATEBRUSHINDIRECT solid
  records.u32(4).u16(0x012D).u16(0);                           // SELECTOBJECT 0
  records.u32(7).u16(0x041B).u16(80).u16(150).u16(20).u16(50); // RECTANGLE bottom right top left
  records.u32(3).u16(0);                                       // EOF
  Bytes placeable;
  placeable.u32(0x9AC6CDD7u).u16(0).u16(0).u16(0).u16(200).u16(100).u16(96).u32(0);
  uint16_t checksum = 0;
  for (size_t i = 0; i < 20; i += 2) checksum ^= uint16_t(placeable.v[i] | (placeable.v[i + 1] << 8));
  placeable.u16(checksum);
  Bytes header;
  header.u16(1).u16(9).u16(0x300).u32(uint32_t((18 + records.v.size()) / 2)).u16(1).u32(7).u16(0);
  return placeable.append(header.v).append(records.v).v;
}

// A 200 x 100 EMF filling (50,20)-(150,80) with `colorRef`.
inline std::vector<uint8_t> RectangleEmf(uint32_t colorRef) {
  Bytes body;
  body.u32(39).u32(24).u32(1).u32(0).u32(colorRef).u32(0);  // CREATEBRUSHINDIRECT, handle 1
  body.u32(37).u32(12).u32(1);                              // SELECTOBJECT 1
  body.u32(43).u32(24).i32(50).i32(20).i32(150).i32(80);    // RECTANGLE
  body.u32(14).u32(20).u32(0).u32(16).u32(20);              // EOF
  Bytes head;
  const uint32_t total = 88 + uint32_t(body.v.size());
  head.u32(1).u32(88).i32(0).i32(0).i32(199).i32(99).i32(0).i32(0).i32(5291).i32(2645);
  head.u32(0x464D4520u).u32(0x10000).u32(total).u32(5).u16(2).u16(0).u32(0).u32(0).u32(0);
  head.i32(1920).i32(1080).i32(508).i32(286);
  return head.append(body.v).v;
}

}  // namespace snapzel::testing
