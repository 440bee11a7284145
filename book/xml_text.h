// Text put into an XML 1.0 document (XHTML, the EPUB package files).
#pragma once

#include <string>
#include <string_view>

// `utf8` with "&", "<", ">", '"' and "'" as character references, and the
// characters XML 1.0 does not allow (control characters other than tab, LF and
// CR; U+FFFE and U+FFFF) and bytes that are not UTF-8 left out.
std::string XmlEscaped(std::string_view utf8);
