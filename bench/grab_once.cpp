// One grab as a whole process (connect, grab the virtual desktop, exit), to compare with
// screenshot programs that start per shot. Prints nothing; exit status 1 when the grab failed.

#include "platform/ScreenGrabber.h"

int main() {
  auto grabber = snapzel::CreateScreenGrabber();
  return grabber->GrabScreen(false, false).empty() ? 1 : 0;
}
