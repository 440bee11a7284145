// What of an article is saved, in the encoding the run writes files in: the
// file's bytes, and the title as its file name, the store and the log show it.
// The title and the body arrive as the pipeline made them, holding the stand-ins
// of the characters GBK lacks that their page brought (text/stand_in_table.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/recorded_names.h"
#include "text/stand_in_table.h"

// The fileEncoding setting's text (GBK) as an encoding; anything but "UTF-8" is GBK.
FileEncoding FileEncodingNamed(std::string_view settingText);

struct EncodedArticle {
  // GBK; each stand-in as a "?" of the page would have become in the cleaned
  // title ("？", as a file name holds it).
  std::string title;
  // The body as the file holds it. GBK: each stand-in as "?", so the file is
  // what it was before stand-ins existed. UTF-8: each stand-in as its character.
  std::string fileBytes;
  // How many characters GBK lacks the title and the file hold as "?": 0 for a
  // UTF-8 file, which holds them all.
  std::int64_t lostCharacters = 0;
};

EncodedArticle EncodeArticle(std::string_view title, std::string_view body, const StandInTable& standIns,
                             FileEncoding encoding);
