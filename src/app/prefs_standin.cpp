/*
 * Touches no setting and reports that nothing was loaded.
 */
#include "app/prefs_standin.h"

bool PrefsLoad() { return false; }
