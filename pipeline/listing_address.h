// Step 1's rule: how the listing template as typed becomes the address of a
// listing page. Step 1, step 3 (which makes links absolute against the
// template's host) and 自动识别 all go through it, so they read one template
// the same way.
#pragma once

#include <string>
#include <string_view>

// The template as the steps use it: spaces (0x20 only) at both ends trimmed.
std::string ListingTemplate(std::string_view urlTemplate);

// The address of listing page `pageNumberText`: ListingTemplate(urlTemplate)
// with every "(*)" replaced by the page-number text, as given.
std::string ListingPageAddress(std::string_view urlTemplate, std::string_view pageNumberText);
