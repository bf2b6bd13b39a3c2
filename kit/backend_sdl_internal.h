// What the SDL2 backend's files share: the window and where the screen sits in
// it, the presenting steps the input pump takes, the cursor overlay, the
// pointer confinement and the speaker's pace. Only kit/backend_sdl_*.cpp
// include this header; nothing else in the program knows SDL.
#pragma once

#include <SDL.h>

#include <vector>

#include "kit/backend.h"

constexpr int sdlScreenW = 640;
constexpr int sdlScreenH = 480;

// The window and the screen's place in it, at a whole scale, letterboxed.
struct SdlPlacement {
    SDL_Window* window = nullptr;
    int scale = 1;
    SDL_Rect dest = {0, 0, sdlScreenW, sdlScreenH};
};

// Presenting and scaling (kit/backend_sdl_present.cpp).
const SdlPlacement& sdlPlacement();
void sdlLayOut();           // fits the screen to the window's size again
void sdlShowAllAgain();     // the window lost its picture: send all of it once more
void sdlToggleFullScreen(); // desktop full screen and back (Alt+Enter)
// How long a pump that found the host's queue empty may wait for input, after
// presenting what is due; 0 on the first such pump after input, which the
// program is still answering.
int sdlPumpTimeout(int waitMs);
void sdlInputTaken();   // input went to the program: it is at work until its next idle poll
void sdlPresentIfDue(); // a held frame, once the pace allows and the program is idle

// The cursor overlay (kit/backend_sdl_cursor.cpp), drawn over the converted
// screen before scaling.
// Marks the rows a cursor image with its hot spot on row y covers.
void sdlMarkCursorRows(const CursorImage* c, int y, std::vector<uint8>& dirtyRows);
void sdlDrawCursor(const BackendFrame& f, std::vector<uint32>& shown, uint32 black, uint32 white);

// Input (kit/backend_sdl_input.cpp).
void sdlApplyConfinement(); // the mouse rectangle for the current placement
void sdlReleaseButtons();   // the window is gone: no button stays held

// The speaker (kit/backend_sdl_audio.cpp).
void sdlUpdateSpeaker(); // runs the audio device only while it sounds
