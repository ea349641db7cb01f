#include <gtest/gtest.h>

#include "engine/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests read the log from memory; the console stays quiet unless asked for.
  engine::Log::SetConsole(std::getenv("AC_TEST_LOG") != nullptr);
  return RUN_ALL_TESTS();
}
