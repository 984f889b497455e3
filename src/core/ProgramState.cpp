#include "core/ProgramState.h"

namespace snapzel {

ProgramState& State() {
  static ProgramState state;
  return state;
}

}  // namespace snapzel
