// Whether this process runs as a user that file permissions do not hold back:
// root on Debian (superuser_posix.cpp). Windows has no such user for the
// read-only attribute (superuser_windows.cpp).
#pragma once

bool RunningAsSuperuser();
