#pragma once
// The "Audio / MIDI Setup" dialog: the driver type, the output device with its channels and
// sample rate, the buffer and block sizes, the MIDI ports and channels. The port lists are
// taken anew at each opening; a saved port that is absent stays chosen and is listed,
// marked, until another item of its list is picked. Every choice goes into the current
// settings at once; a MIDI port changes at once, the audio stream only on Apply, OK or
// Cancel (a new driver type closes it at once), and with a new driver type the MIDI ports
// follow its API on Apply or OK. Apply and OK say so when the stream cannot open or there
// is no output device (OK then keeps the dialog open). OK keeps the choices and only then
// is the settings file written; Cancel (Escape, the close box) puts back the settings and
// the ports and stream of when the dialog opened, and leaves the file as it was.
//
// Threads: the GUI thread (the main window's menu command), never with the plug-in lock
// held.

class IGraphics;
class SetupDialogHost;

// Runs the dialog modally over the main window; when it ends with OK, writes the settings
// file. Returns how it ended: IDialog::kIDOk or IDialog::kIDCancel.
int RunAudioMidiSetup(IGraphics& graphics, SetupDialogHost& host);
