#pragma once
// FIXME: the preferences file belongs to the program options; until they are in, loading the
// preferences keeps the start-up defaults.

// Reads the saved preferences over the defaults; false when there are none (defaults stay).
bool PrefsLoad();
