#pragma once
// The "Koniec" question that every way of leaving the program goes through: the default
// QuitHandler (the exit button, Esc on the desktop, closing the host window).

// Asks whether to end the program. Returns when the user cancels; when the user confirms,
// waits for any sound being played to end and then ends the program through ShutDown. While
// the question is open QuitHandler is ShutDown, so a second request to leave ends the program
// at once; so does a question that cannot be shown.
void QuitDialog();
