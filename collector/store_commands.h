// gleaner-collect --history DIR and --export DIR: what the state store of an
// output folder recorded, read without taking the folder (a run may be going).
#pragma once

#include "collector/arguments.h"
#include "collector/exit_status.h"

// One line per run, oldest first: its times, how it ended and its counts.
ExitStatus PrintHistory(const HistoryArguments& arguments);
// The articles table on standard output, as CSV (a header line, then RFC 4180
// rows) or as JSON lines, in listing order.
ExitStatus ExportArticles(const ExportArguments& arguments);
