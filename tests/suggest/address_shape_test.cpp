#include "suggest/address_shape.h"

#include <gtest/gtest.h>

namespace {

TEST(AddressShape, DigitRunsGeneraliseAndFixedPartsRemain) {
  struct Case {
    const char* address;
    const char* shape;
    const char* path;
    TextList parts;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8808/news/2024/17.html",
       "http://#.#.#.#:#/news/#/#.html",
       "/news/2024/17.html",
       {"/news/", "/", ".html"}},
      {"https://host/show.asp?id=5", "https://host/show.asp?id=#", "/show.asp?id=5", {"/show.asp?id="}},
      {"//host/a/1/", "//host/a/#/", "/a/1/", {"/a/", "/"}},
      {"http://host", "http://host", "", {}},
      {"news/3.htm", "news/#.htm", "news/3.htm", {"news/", ".htm"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AddressShape(c.address), c.shape) << c.address;
    EXPECT_EQ(AddressPath(c.address), c.path) << c.address;
    EXPECT_EQ(ShapeFixedParts(AddressShape(c.address)), c.parts) << c.address;
  }
}

}  // namespace
