#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>

#include "SaveTestSupport.h"
#include "game/player/PlayerJson.h"

using namespace game;

using saveslot::SaveSlotStore;

namespace {

// A record large enough that a save takes a while, marked with its generation.
std::string Generation(int n) {
  PlayerData r;
  r.ExpCur = n;
  r.id = "generation-" + std::to_string(n);
  for (int i = 0; i < 1000; ++i) r.backpackDic.insert_or_assign(std::to_string(100000 + i), n + i);
  for (int i = 1; i <= 100; ++i) r.hurdleDic[std::to_string(i)] = {true, i % 2 == 0, false};
  return PlayerDataToJson(r);
}

// Saves `text` in a child process, which tells the parent through `ready` when it has loaded
// the slot and is about to save, so the parent can aim its kill at the save itself.
pid_t StartWriter(const std::filesystem::path& folder, const std::string& text, int ready) {
  pid_t pid = fork();
  if (pid == 0) {
    TextSaveable s;
    SaveSlotStore store(SaveSlotStore::Options{folder});
    store.Register("SaveManager", &s);
    store.LoadActiveSlot();
    s.text = text;
    char go = 'r';
    if (write(ready, &go, 1) != 1) _exit(2);
    _exit(store.SaveAll() ? 0 : 1);
  }
  return pid;
}

TEST(Durability, AKilledWriterLeavesTheOldOrTheNewRecordNeverADamagedOne) {
  // A kill cannot show what fsync guards against (a power cut), only what the rename protocol
  // does; on a memory file system the rounds do not wait for the disk.
  std::error_code ec;
  TempFolder dir(std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                               : std::filesystem::temp_directory_path());
  std::vector<std::string> texts;
  for (int n = 0; n < 4; ++n) texts.push_back(Generation(n));

  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  auto waitReady = [&] {
    char c;
    return read(pipeFds[0], &c, 1) == 1;
  };
  // How long the save itself takes, to spread the kills over it (measured here, on a scratch slot).
  int64_t span = 0;
  {
    TempFolder scratch(dir.path);
    TextSaveable s;
    SaveSlotStore store(SaveSlotStore::Options{scratch.path});
    store.Register("SaveManager", &s);
    store.LoadActiveSlot();
    s.text = texts[0];
    ASSERT_TRUE(store.SaveAll());
    auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(store.SaveAll());
    span =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
  }
  int status = 0;
  pid_t first = StartWriter(dir.path, texts[0], pipeFds[1]);
  ASSERT_TRUE(waitReady());
  waitpid(first, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::mt19937 rng(12345);
  // The kills are spread over [0, reach]. A loaded machine slows the writer unpredictably, so the
  // reach adapts: it grows while kills never land after the switch and shrinks while they never
  // land before it, and rounds go on (within a cap) until every outcome has been seen.
  double reach = std::max<double>(double(span) / 2, 50);
  int current = 0, completed = 0, killed = 0, readOld = 0, readNew = 0, midWrite = 0;
  auto covered = [&] { return readOld > 0 && readNew > 0 && midWrite > 0 && killed > 0; };
  // The soak script asks for more rounds (scripts/soak: 1,000); ./test runs the short form.
  const int rounds =
      std::getenv("AC_KILL_ROUNDS") ? std::max(1, std::atoi(std::getenv("AC_KILL_ROUNDS"))) : 250;
  for (int round = 0; round < rounds || (!covered() && round < rounds + 4000); ++round) {
    int next = (current + 1) % int(texts.size());
    pid_t pid = StartWriter(dir.path, texts[size_t(next)], pipeFds[1]);
    ASSERT_TRUE(waitReady());
    usleep(useconds_t(std::uniform_real_distribution<double>(0, reach)(rng)));
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    (WIFSIGNALED(status) ? killed : completed)++;
    if (!FilesWith(dir.path, ".tmp-").empty()) ++midWrite;  // killed while the new text was being written

    TextSaveable reader;
    SaveSlotStore store(SaveSlotStore::Options{dir.path});
    store.Register("SaveManager", &reader);
    store.LoadActiveSlot();
    ASSERT_FALSE(store.hasPendingFault()) << "round " << round << ": " << store.TakePendingFault()->reason;
    ASSERT_TRUE(reader.text.has_value()) << "round " << round;
    bool isOld = *reader.text == texts[size_t(current)], isNew = *reader.text == texts[size_t(next)];
    ASSERT_TRUE(isOld || isNew) << "round " << round << ": the slot reads as neither generation";
    std::unique_ptr<PlayerData> record;
    ASSERT_EQ(PlayerDataFromJson(*reader.text, record), PlayerTextKind::Record);
    if (isNew) current = next;
    (isNew ? readNew : readOld)++;
    if (round >= 20 && readNew * 4 < readOld) reach *= 1.1;
    if (round >= 20 && readOld * 4 < readNew) reach = std::max(reach * 0.9, 10.0);
  }
  close(pipeFds[0]);
  close(pipeFds[1]);
  // The kills must have fallen both before and after the switch to be worth anything.
  EXPECT_GT(killed, 0);
  EXPECT_GT(readOld, 0);
  EXPECT_GT(readNew, 0);
  EXPECT_GT(midWrite, 0);
  std::cout << "rounds: " << killed + completed << "; writers killed: " << killed
            << ", finished: " << completed << "; read old " << readOld << ", new " << readNew
            << "; killed mid-write " << midWrite << "; save " << span << " us\n";
}

}  // namespace
