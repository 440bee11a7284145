/*
 * Both functions read the template through TrimUrlTemplate, so a page address is built from the
 * trimmed template.
 */
#include "pipeline/listing_address.h"

#include "text/text_primitives.h"

std::string ListingTemplate(std::string_view urlTemplate) { return TrimUrlTemplate(urlTemplate); }

std::string ListingPageAddress(std::string_view urlTemplate, std::string_view pageNumberText) {
  return BuildPageAddress(ListingTemplate(urlTemplate), pageNumberText);
}
