/*
 * Turns an errno value or error code into the system's message.
 */
#include "run/system_reason.h"

std::string SystemReason(int errorNumber) { return std::generic_category().message(errorNumber); }

std::string SystemReason(const std::error_code& error) { return error ? error.message() : std::string(); }
