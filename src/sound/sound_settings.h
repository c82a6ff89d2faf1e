#pragma once
// The face of the sound subsystem towards the program: the start-up check of the saved card,
// the card settings window "Dźwięk" (autodetection and test), the volume and tone window
// "Regulacja dźwięku", the numbered sound notices, and the end of a run.

#include <cstdint>

// The host classification of the start-up (0..6; 5 and 6 are the Windows NT family), given by
// the program when it classifies the host; nil reads as plain DOS.
extern const uint8_t* SoundWindowsKind;

// In "Regulacja dźwięku" the left and right sliders move together (initially on).
extern bool LockChannels;

// Loads and tests the saved card; opens the settings window when there is no usable profile
// or the card fails. The desktop's first step.
void SoundStartup();
// Stops the sound and resets the card (the program's exit hook).
void SoundShutdown();
// The window "Dźwięk"; `startup` is the mode of the first start (BLASTER taken first).
void SoundSettingsDialog(bool startup);
// The window "Regulacja dźwięku" (the sound page of the program options).
void VolumeDialog();
// Shows notice `number` under `title` (code page 852). The answer: 0 closed, else the button.
// With `offer_keep` (a failed test of the window's settings) the buttons are "Popraw",
// "Anuluj" and "Zachowaj": 0 or 3 keep the settings anyway.
uint8_t SoundNotice(const char* title, int number, bool offer_keep = false);
// The notice number of a playback error, or 0 when the error has none.
int PlaybackNoticeNumber(int error);
// The notice number of a failed card test (-1..-4), or 0.
int TestNoticeNumber(int result);
