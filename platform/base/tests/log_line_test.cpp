#include "platform/base/src/log_line.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace zem {
namespace {

// Runs body with the standard error stream redirected into a pipe.
template <class Body>
std::string capture_stderr(Body body) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  int saved = dup(STDERR_FILENO);
  dup2(fds[1], STDERR_FILENO);
  body();
  dup2(saved, STDERR_FILENO);
  close(saved);
  close(fds[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  return text;
}

TEST(LogLine, WritesOneFormattedLineToStandardError) {
  EXPECT_EQ(capture_stderr([] { log_line("engine stopped: {} ({})", "fault", 3); }), "engine stopped: fault (3)\n");
}

}  // namespace
}  // namespace zem
