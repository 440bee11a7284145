// gleaner-collect --suggest TEMPLATE ...: 自动识别 on the site. The pages
// fetched and the report go to standard error, the rules file to standard
// output or to the file to write. Boxes of parts not decided keep their
// defaults, and the status says so; a signal writes nothing.
#pragma once

#include "collector/arguments.h"
#include "collector/exit_status.h"

ExitStatus Suggest(const SuggestArguments& arguments);
