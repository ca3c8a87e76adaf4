#pragma once
// The row of step LEDs of an editor window as the screen shows it, and a watch that keeps a
// host's idle requests coming at its GUI's rate and counts how often the row changed: the
// editor's refresh goes on exactly while the row keeps changing with playback.

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "VstHost.h"
#include "support/EditorLedRow.h"
// Xlib after the kit: it defines macros such as Bool.
#include "support/HostWindow.h"

namespace host_editor {

inline std::vector<uint32_t> LedRow(const HostWindow& host, Window editor)
{
  return host.Pixels(editor, kLedRowX, kLedRowY, kLedRowWidth, kLedRowHeight);
}

// One editor the watch looks at: the effect whose idle requests it sends, and its window.
struct WatchedEditor
{
  VstHostEffect* mEffect;
  Window mEditor;
};

// Sends each effect an idle request about every 30 ms, as a host's GUI does, until every
// editor's LED row changed `changes` times, or a limit that only stops a hung test; while
// returns false the watch stops early (the modal window went away). The changes each row
// showed, in the order of the editors.
inline std::vector<int> WatchLedRows(const HostWindow& host, const std::vector<WatchedEditor>& editors, int changes,
                                     const std::function<bool()>& whileTrue = [] { return true; })
{
  std::vector<int> seen(editors.size(), 0);
  std::vector<std::vector<uint32_t>> last;
  for (const WatchedEditor& editor : editors)
    last.push_back(LedRow(host, editor.mEditor));
  const auto limit = std::chrono::steady_clock::now() + kHungTestLimit;
  auto done = [&] {
    for (int count : seen)
      if (count < changes)
        return false;
    return true;
  };
  while (!done() && whileTrue() && std::chrono::steady_clock::now() < limit)
  {
    for (size_t i = 0; i < editors.size(); ++i)
    {
      editors[i].mEffect->Dispatch(kEffEditIdle);
      std::vector<uint32_t> row = LedRow(host, editors[i].mEditor);
      if (!row.empty() && row != last[i])
      {
        ++seen[i];
        last[i] = std::move(row);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return seen;
}

} // namespace host_editor
