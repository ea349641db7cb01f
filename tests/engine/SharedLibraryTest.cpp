/*
 * Checks opening shared libraries by name at run time and binding their functions to plain
 * pointers. A table of cases drives SharedLibrary directly with lists of candidate names, and a
 * second test goes through LazyApi, which hands back a bound table or null. The C library serves
 * as one that opens, made-up names as ones that do not.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {

struct OpenCase {
  std::vector<std::string> names;
  const char* symbol;
  bool ok;
  const char* soname;            // the library taken, when one opened
  std::vector<const char*> why;  // words the error must contain
};

TEST(SharedLibrary, OpensTheFirstThatLoadsAndSaysWhatIsMissing) {
  const OpenCase cases[] = {
      {{"libc.so.6"}, "strlen", true, "libc.so.6", {}},
      {{"libnot-here.so.9", "libc.so.6"}, "strlen", true, "libc.so.6", {}},
      {{"libnot-here.so.9", "libnor-this.so.1"},
       "strlen",
       false,
       "",
       {"the test library", "libnot-here.so.9", "libnor-this.so.1"}},
      {{"libc.so.6"},
       "no_such_function_here",
       false,
       "libc.so.6",
       {"the test library", "libc.so.6", "no_such_function_here"}},
      {{}, "strlen", false, "", {"the test library"}},
  };
  for (const auto& c : cases) {
    SharedLibrary lib("the test library", c.names);
    size_t (*fn)(const char*) = nullptr;
    lib.Bind(fn, c.symbol);
    EXPECT_EQ(lib.ok(), c.ok) << c.symbol << ": " << lib.error();
    // An opened library that lacks the symbol keeps its soname: the no_such_function_here row
    // expects "libc.so.6" although ok is false and fn null.
    EXPECT_EQ(lib.soname(), c.soname);
    EXPECT_EQ(fn != nullptr, c.ok);
    if (c.ok) {
      // A candidate that failed before another opened leaves no error behind, as the second row
      // shows.
      EXPECT_TRUE(lib.error().empty());
      EXPECT_EQ(fn("four"), 4u);
    }
    for (const char* word : c.why) EXPECT_NE(lib.error().find(word), std::string::npos) << lib.error();
  }
}

struct StringApi {
  size_t (*length)(const char*);
  void Bind(SharedLibrary& lib) { lib.Bind(length, "strlen"); }
};

TEST(SharedLibrary, ATableIsBoundOnceAndAMissingOneIsNull) {
  LazyApi<StringApi> present("the C library", {"libc.so.6"});
  const StringApi* a = present.Get();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->length("abc"), 3u);
  EXPECT_EQ(present.Get(), a) << "bound once, the same table after";

  LazyApi<StringApi> missing("the sound mixer", {"libnot-here.so.9"});
  std::string error;
  EXPECT_EQ(missing.Get(&error), nullptr);
  EXPECT_NE(error.find("the sound mixer cannot be opened"), std::string::npos) << error;
  // Emptied so that the second Get must write the reason itself; the first call's text would
  // otherwise pass the check.
  error.clear();
  EXPECT_EQ(missing.Get(&error), nullptr);
  EXPECT_FALSE(error.empty()) << "the reason is kept for every later caller";
}

}  // namespace
}  // namespace engine
