/*
 * A superuser here is an effective user id of zero.
 */
#include <unistd.h>

#include "tests/support/superuser.h"

bool RunningAsSuperuser() { return geteuid() == 0; }
