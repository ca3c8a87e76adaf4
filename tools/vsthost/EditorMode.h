#pragma once
// gx-vsthost's editor mode: the plug-in's editor in a top-level X window of the host, the
// audio processed on a thread of its own with the transport running, the editor-idle
// request at the rate of a host's GUI, and commands on standard input that click into the
// editor and read parameters, edits and the program chunk while it stays open.

#include "VstHost.h"

struct EditorModeOptions
{
  double mSampleRate = 44100.0;
  int mBlockSize = 512;
  int mIdleHz = 30; // 0: the host never sends the editor-idle request
};

// Runs until "quit" or the end of the input; the process's exit code.
int RunEditorMode(VstHostEffect& effect, const EditorModeOptions& options);
