// The exit statuses of gleaner-collect, one name per meaning. Meanings of
// different commands may share a number (docs/gleaner-collect.md, "exit status").
#pragma once

enum class ExitStatus : int {
  allSaved = 0,           // the run ended and every article was saved
  allStepsPassed = 0,     // --test: every step passed
  allPartsDecided = 0,    // --suggest: every part decided
  someNotSaved = 1,       // the run ended and some article failed or could not be saved
  someNotRecorded = 1,    // the run ended and the state store could not record some saved article
  aStepFailed = 1,        // --test: a step did not pass
  somePartUndecided = 1,  // --suggest: a part was not decided (its boxes left empty) or is not sure
  usageError = 2,         // the command line is wrong
  rulesUnreadable = 2,    // the rules file cannot be read or is not valid
  outputFolderNotMade = 3,
  storeUnusable = 3,        // the folder's state store is not a database, in use, newer or not writable
  rulesFileNotWritten = 3,  // --suggest --write FILE
  nothingCollected = 4,     // the run ended and could collect nothing: no listing page read, no article
                            // link found, or everything disallowed by robots.txt
  stoppedBySignal = 130,
};
