#pragma once
// Where the plug-in's settings live and the sections and keys it keeps there. The
// stand-alone program keeps its own sections ("audio", "midi") in the same file.

namespace IniKeys {

inline constexpr const char* kMakerFolder = "MoorvaleZozev";
inline constexpr const char* kFileName = "gantrix.ini";

inline constexpr const char* kStartupBankSection = "Startup Bank";
inline constexpr const char* kStartupBankFile = "File";
inline constexpr const char* kGlobalSection = "Global";
inline constexpr const char* kProgramFilesPath = "Path to Program Files";
inline constexpr const char* kMidiGlobalSection = "MIDI Global";
inline constexpr const char* kMidiThru = "MIDI Thru";
inline constexpr const char* kIgnoreProgramChange = "Ignore Program Change";
inline constexpr const char* kMidiControlSection = "MIDI Control";
inline constexpr const char* kControllerKeyPrefix = "CC"; // CC0 .. CC119
inline constexpr const char* kNoLearnTarget = "-1";
// The editor's size: "Auto" or a scale in percent, 100 to 300 in steps of 25.
inline constexpr const char* kEditorSection = "Editor";
inline constexpr const char* kEditorSize = "Size";

inline constexpr const char* kTrue = "true";
inline constexpr const char* kFalse = "false";

} // namespace IniKeys

// Results and arguments of the ini operations.
inline constexpr int kIniFileMissing = 11;          // Synth::ReadIniFile: there is no ini file
inline constexpr int kWriteAllSettings = -1;        // Synth::WriteIniFile: everything
inline constexpr int kWriteMidiThru = 19;           // Synth::WriteIniFile: only "MIDI Thru"
inline constexpr int kWriteIgnoreProgramChange = 20; // Synth::WriteIniFile: only "Ignore Program Change"
