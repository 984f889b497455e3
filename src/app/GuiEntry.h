#pragma once
// The entry of the user interface module, called by the executable for the first instance
// (which already holds the instance lock).

extern "C" {
using GuiEntryFunction = int (*)(int argc, char** argv);
int SnapzelGuiMain(int argc, char** argv);
}

inline constexpr const char* kGuiEntryName = "SnapzelGuiMain";
