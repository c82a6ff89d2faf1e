#pragma once
// One running copy per drive: while it runs, the host holds an advisory lock on a file beside
// the folder of the drive that holds the program's temporary directory (on the folder itself
// where no file can be made beside it). The program refuses a second copy when it finds its
// first window's save file ("$D1.tmp") in that directory; a save file that no running copy
// holds is left over from a crash, and the host removes it before the program starts, so an
// unclean end never locks the user out.

namespace vpc {

// Takes the lock for the rest of the process (the machine's DOS must be built); when it is
// taken, removes a stale "$D1.tmp". False when another running copy holds the lock.
bool TakeRunLockAndClearStaleMarker();

}  // namespace vpc
