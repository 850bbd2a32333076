/*
 * Binds an optional sound library at run time and passes play and stop requests through the
 * addresses held in the caller's sound_binding, which loading fills and freeing empties for a
 * later load.
 */
#include "sound.h"

#include <stdio.h>

static const char sound_library_name[] = "GaugeSound";

static void resolve_procs(sound_binding* sound)
{
    sound->play = (gauge_play_sound_proc)os_find_proc(sound->handle, "GaugePlaySound");
    sound->stop = (gauge_stop_sound_proc)os_find_proc(sound->handle, "GaugeStopSound");
}

void sound_load(sound_binding* sound)
{
    // One library reference per module, however often the host initialises it; the procedures
    // are found when it is taken and kept while it is held.
    if (sound->handle)
        return;
    sound->handle = os_load_library(sound_library_name);
    // The handle stays null here, so the next call tries the load again.
    if (!sound->handle) {
        sound->play = 0;
        sound->stop = 0;
        sound->terminate = 0;
        return;
    }
    resolve_procs(sound);
}

void sound_retake(sound_binding* sound)
{
    sound_load(sound);
    // sound_load leaves terminate unresolved on success, so it is looked up here, and again on
    // later calls while still null.
    if (sound->handle && !sound->terminate)
        sound->terminate = (terminate_sounds_proc)os_find_proc(sound->handle, "TerminateSounds");
}

void sound_play(const sound_binding* sound, const char* wav, const char* id, int32_t loop)
{
    if (!sound->play)
        return;
    char path[96];
    // Holds 95 characters: "sound\" takes 6, so a wav name beyond 89 is cut.
    snprintf(path, sizeof path, "sound\\%s", wav);
    sound->play(path, id, loop);
}

void sound_stop(const sound_binding* sound, const char* id)
{
    if (sound->stop)
        sound->stop(id);
}

void sound_free(sound_binding* sound)
{
    // Must run before the library is freed, since its code lies there.
    if (sound->terminate)
        sound->terminate();
    if (sound->handle)
        os_free_library(sound->handle);
    sound->handle = 0;
    sound->play = 0;
    sound->stop = 0;
    sound->terminate = 0;
}
