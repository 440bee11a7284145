/*
 * Always answers false: no user here is treated as unhindered by permissions.
 */
#include "tests/support/superuser.h"

bool RunningAsSuperuser() { return false; }
