#pragma once
// A file that cannot be decoded or an image that cannot be encoded. The message is written
// for the user ("The PNG file is damaged: CRC error").

#include <stdexcept>
#include <string>

namespace snapzel {

class CodecError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace snapzel
