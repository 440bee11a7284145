// gleaner-test-first-line: copies the first line of its standard input to its
// standard output and ends, leaving the rest unread, as `head -n 1` does: the
// reader that leaves a pipe while the program writing into it goes on.
#include <cstdio>

int main() {
  for (int c = std::getchar(); c != EOF; c = std::getchar()) {
    std::putchar(c);
    if (c == '\n') break;
  }
  return 0;
}
