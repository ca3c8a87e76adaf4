#pragma once
// The stand-alone program's sections "audio" and "midi" of the shared ini file, and the
// file's preparation at start. The plug-in keeps its own sections in the same file; they
// are left as they stand.
//
// Threads: the GUI thread.

#include <string>

#include "AppSettings.h"

class IniDocument;

// Reads the eleven keys into settings. Absent keys give their read defaults; integers are
// decimal (a value without leading digits gives 0) kept modulo 65536. A driver other than
// 0 or 1 reads as 0, a MIDI channel above 16 as 0 ("all"), and a MIDI port that is empty or
// the old "no input" / "no output" as "off".
void ReadSettings(const IniDocument& document, AppSettings* settings);

// Writes the eleven keys in their order, integers as "%u"; false (the document may then
// hold some of them) when a name cannot be stored in an ini line.
bool WriteSettings(IniDocument& document, const AppSettings& settings);

// The same on the file; false with a message on standard error when it cannot be read or
// written. A failed write leaves the old file as it was.
bool ReadSettingsIni(const std::string& path, AppSettings* settings);
bool WriteSettingsIni(const std::string& path, const AppSettings& settings);

// The ini file under the user's settings folder (configFolder/MoorvaleZozev/gantrix.ini),
// ready for the run: a missing folder or file is created with the defaults; an existing file
// is read into settings and written back at once, so that missing keys are completed. A file
// that cannot be read is left alone and the defaults stay in force. Returns the file's path.
std::string PrepareSettingsFile(const std::string& configFolder, AppSettings* settings);
