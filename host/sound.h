// The optional sound module "GaugeSound": three procedures found by name at run time.
// The handle and the procedure addresses live in the module's own static sound_binding; a
// missing library or procedure leaves the module silent and working, and no call is ever made
// through an address that was not resolved.
#pragma once

#include "os.h"

typedef void(PANEL_CALL* gauge_play_sound_proc)(const char* path, const char* id, int32_t loop);
typedef void(PANEL_CALL* gauge_stop_sound_proc)(const char* id);
typedef void(PANEL_CALL* terminate_sounds_proc)(void);

struct sound_binding {
    os_library handle;
    gauge_play_sound_proc play;
    gauge_stop_sound_proc stop;
    terminate_sounds_proc terminate;
};

// Pre-initialize: take the library (only while no reference is held) and its two procedures.
void sound_load(sound_binding* sound);

// The form that takes the library again before each use (already loaded, else load), with
// TerminateSounds as well. Used in the update and at kill by the modules that need it.
void sound_retake(sound_binding* sound);

// Plays "sound\\<wav>"; loop 0 once, 1 looped. Does nothing without the procedure.
void sound_play(const sound_binding* sound, const char* wav, const char* id, int32_t loop);
void sound_stop(const sound_binding* sound, const char* id);

// Pre-kill: TerminateSounds where taken, then free the library. Handle and every procedure
// address are cleared, so a second kill or a later update never calls into a freed library.
void sound_free(sound_binding* sound);
