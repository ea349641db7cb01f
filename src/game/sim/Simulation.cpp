/*
 * Plays a run's players in forked worker processes and gathers their numbers. RunSimulation
 * validates the tables, builds the rules once, sizes and maps the shared buffers, and only then
 * forks, so a child starts with ready rules and writes to pages the parent can read. Rows of
 * samples and milestones belong to one player and flow counters to one worker, so the only thing
 * two processes both write is the progress counter. The parent waits for every child before it
 * copies the rows and adds up the flows.
 */
#include "game/sim/Simulation.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "BuildInfo.h"
#include "engine/Log.h"
#include "game/sim/SimRuntime.h"

namespace game::sim {
namespace {

// Memory the worker processes write into and the parent reads (anonymous and shared).
class SharedBlock {
 public:
  // mmap refuses a length of 0, so an empty block still takes one byte.
  explicit SharedBlock(size_t bytes) : bytes_(std::max<size_t>(bytes, 1)) {
    ptr_ = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (ptr_ == MAP_FAILED)
      throw std::runtime_error("cannot map " + std::to_string(bytes_) + " bytes for the results");
  }
  ~SharedBlock() { munmap(ptr_, bytes_); }
  SharedBlock(const SharedBlock&) = delete;
  SharedBlock& operator=(const SharedBlock&) = delete;
  template <class T>
  T* as() const {
    return static_cast<T*>(ptr_);
  }

 private:
  size_t bytes_;
  void* ptr_;
};

void DrawProgress(int64_t done, int64_t total, double elapsed) {
  constexpr int kWidth = 40;
  const double f = total ? double(done) / double(total) : 1;
  const int fill = int(f * kWidth);
  std::string bar(size_t(fill), '#');
  bar.resize(kWidth, '.');
  // The projected total is elapsed / f: 250 of 1000 players after 10 s gives 40 s, so 30 s are
  // left. Before the first player is done there is nothing to project and 0 is shown.
  const double eta = f > 0 ? elapsed / f - elapsed : 0;
  std::fprintf(stderr, "\r[%s] %3d%%  %lld/%lld players  %.0fs left ", bar.c_str(), int(f * 100),
               (long long)done, (long long)total, eta);
  std::fflush(stderr);
}

// Plays players first, first + step, ... into the shared buffers.
struct Buffers {
  // The first three point at the start of the whole run's arrays, and RunSlice moves them to the
  // player's row.
  int32_t* samples;
  float* milestones;
  float* days;
  // These three already point at the worker's own counters, which its players share.
  int64_t* flows;
  int64_t* bucketFlows;
  int64_t* adFlows;
};

// Dealing out by stride covers each player once: with 3 workers and 10 players, worker 1 plays 1,
// 4 and 7.
void RunSlice(SimRuntime& rt, const SimOptions& o, const Layout& layout, int first, int step, Buffers b,
              std::atomic<int64_t>* done) {
  const size_t perSamples = size_t(layout.sampleCount) * layout.metrics();
  for (int i = first; i < o.players; i += step) {
    PlayerOut out{b.samples + size_t(i) * perSamples, b.milestones + size_t(i) * layout.milestones(), b.flows,
                  b.days + size_t(i) * layout.milestones(), b.bucketFlows, b.adFlows};
    SimPlayer player(rt, layout, o.persona, out);
    player.Play(o.hours, PlayerSeed(o.seed, uint64_t(i)));
    // Relaxed order is enough, as the count only feeds the progress bar; results are read once the
    // workers are done.
    done->fetch_add(1, std::memory_order_relaxed);
  }
}

}  // namespace

// For a given run seed the steps are reversible on 64 bits, with overflow wrapping by design, so
// two indexes cannot share a seed.
uint64_t PlayerSeed(uint64_t runSeed, uint64_t index) {
  // splitmix64 of the pair: neighbouring players get unrelated streams.
  uint64_t z = runSeed * 0x9e3779b97f4a7c15ull + index + 0x632be59bd9b4e019ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

std::string BuildDescription() {
  std::string exe;
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) exe = self.string();
#ifdef NDEBUG
  const char* kind = "optimised";
#else
  const char* kind = "debug";
#endif
  return std::string("adcollector ") + engine::build::kVersion + " (" + kind + ", " + __VERSION__ +
         ", built " + __DATE__ + " " + __TIME__ + ")" + (exe.empty() ? "" : " at " + exe);
}

SimResults RunSimulation(const SimOptions& o) {
  const auto start = std::chrono::steady_clock::now();
  engine::Log::SetConsole(false);
  // The tables are checked as `--check-data` checks them before anything is played.
  TableSet set = TableSet::Load(o.tables, o.edits);
  if (std::vector<DataProblem> problems = set.Validate(); !problems.empty()) throw TableProblems(problems);
  // Built before the fork: children inherit a private copy of it instead of loading the tables
  // again.
  SimRuntime rt(set);
  SimResults r;
  r.provenance.tables = o.tables.empty() ? "shipped" : o.tables.string();
  r.provenance.build = BuildDescription();
  for (const SheetSource& sh : set.sheets()) {
    SheetSource copy = sh;
    r.provenance.hashes.push_back(sh.Hash());
    copy.text.clear();
    r.provenance.sheets.push_back(std::move(copy));
  }
  // Twelve an hour, rounded and kept within 1 to 200: 10 hours give 120, 20 hours give 200 instead
  // of 240.
  int samples = o.samples > 0 ? o.samples : std::clamp(int(o.hours * 12 + 0.5), 1, 200);
  r.layout = Layout::FromTables(o.hours, samples);
  r.players = o.players;
  const Layout& L = r.layout;
  const size_t nSamples = size_t(o.players) * L.sampleCount * L.metrics();
  const size_t nMilestones = size_t(o.players) * L.milestones();
  const size_t nFlows = size_t(L.items()) * kSources + L.bucketFlowSize() + L.adFlowSize();

  int workers = o.threads > 0 ? o.threads : int(std::max(1u, std::thread::hardware_concurrency()));
  workers = std::max(1, std::min(workers, o.players));
  r.workers = workers;

  SharedBlock sampleMem(nSamples * sizeof(int32_t));
  SharedBlock milestoneMem(nMilestones * sizeof(float));
  SharedBlock dayMem(nMilestones * sizeof(float));
  SharedBlock flowMem(size_t(workers) * nFlows * sizeof(int64_t));
  SharedBlock doneMem(sizeof(std::atomic<int64_t>));
  auto* done = new (doneMem.as<void>()) std::atomic<int64_t>(0);
  std::memset(flowMem.as<void>(), 0, size_t(workers) * nFlows * sizeof(int64_t));

  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  // A worker's flows: the totals, then by stretch of time, then by placement.
  auto buffers = [&](int w) {
    int64_t* f = flowMem.as<int64_t>() + size_t(w) * nFlows;
    const size_t totals = size_t(L.items()) * kSources;
    return Buffers{sampleMem.as<int32_t>(), milestoneMem.as<float>(), dayMem.as<float>(), f, f + totals,
                   f + totals + L.bucketFlowSize()};
  };
  if (workers == 1) {
    RunSlice(rt, o, L, 0, 1, buffers(0), done);
  } else {
    // Text still in stdio buffers would be copied into each child and printed again by the child's
    // own flush.
    std::fflush(nullptr);
    std::vector<pid_t> pids;
    for (int w = 0; w < workers; ++w) {
      pid_t pid = fork();
      if (pid < 0)
        throw std::runtime_error(std::string("cannot start a worker process: ") + std::strerror(errno));
      if (pid == 0) {
        int code = 0;
        // An exception must end here; beyond this block the child would run on as a second copy of
        // the caller.
        try {
          RunSlice(rt, o, L, w, workers, buffers(w), done);
        } catch (const std::exception& e) {
          std::fprintf(stderr, "\nsimulation worker %d: %s\n", w, e.what());
          code = 1;
        }
        std::fflush(nullptr);
        _exit(code);  // no destructors: the parent owns the shared state
      }
      pids.push_back(pid);
    }
    size_t running = pids.size();
    bool failed = false;
    while (running > 0) {
      for (pid_t& pid : pids) {
        // 0 marks a child already reaped; passed to waitpid it would mean any child of the process
        // group.
        if (pid <= 0) continue;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
          // A child killed by a signal has no exit code, so WIFEXITED is checked first.
          if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
          pid = 0;
          --running;
        }
      }
      if (o.progress) DrawProgress(done->load(), o.players, elapsed());
      if (running > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (o.progress) std::fprintf(stderr, "\n");
    // Thrown only after the last child has exited, so none is still writing when the blocks are
    // unmapped.
    if (failed) throw std::runtime_error("a simulation worker failed (see above)");
  }

  r.samples.assign(sampleMem.as<int32_t>(), sampleMem.as<int32_t>() + nSamples);
  r.milestones.assign(milestoneMem.as<float>(), milestoneMem.as<float>() + nMilestones);
  r.milestoneDays.assign(dayMem.as<float>(), dayMem.as<float>() + nMilestones);
  std::vector<int64_t> all(nFlows, 0);
  for (int w = 0; w < workers; ++w)
    for (size_t k = 0; k < nFlows; ++k) all[k] += flowMem.as<int64_t>()[size_t(w) * nFlows + k];
  const size_t totals = size_t(L.items()) * kSources;
  // The cuts follow the order the buffers lambda lays out: totals, stretches of time, placements.
  r.flows.assign(all.begin(), all.begin() + ptrdiff_t(totals));
  r.bucketFlows.assign(all.begin() + ptrdiff_t(totals), all.begin() + ptrdiff_t(totals + L.bucketFlowSize()));
  r.adFlows.assign(all.begin() + ptrdiff_t(totals + L.bucketFlowSize()), all.end());
  r.wallSeconds = elapsed();
  return r;
}

}  // namespace game::sim
