#pragma once
// Whether a JACK server answers (the one JACK_DEFAULT_SERVER names, else the default one);
// no server is started. RtMidi's JACK back end reports a missing server only as a warning,
// so the MIDI ports ask here first. GUI thread.

bool JackServerAnswers();
