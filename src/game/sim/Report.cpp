#include "game/sim/Report.h"

#include <fmt/format.h>
#include <plplot/plplot.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "engine/platform/SharedLibrary.h"

namespace game::sim {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr double kPercents[3] = {10, 50, 90};

struct Band {
  std::vector<double> p[3];  // p10, p50, p90 per sample
};

Band SeriesOf(const SimResults& r, int metric) {
  const Layout& L = r.layout;
  Band b;
  std::vector<double> v(size_t(r.players));
  for (int s = 0; s < L.sampleCount; ++s) {
    for (int i = 0; i < r.players; ++i)
      v[size_t(i)] = r.samples[(size_t(i) * L.sampleCount + size_t(s)) * L.metrics() + size_t(metric)];
    for (int k = 0; k < 3; ++k) b.p[k].push_back(Percentile(v, kPercents[k]));
  }
  return b;
}

std::vector<double> MilestoneTimes(const SimResults& r, int m) {
  std::vector<double> v;
  for (int i = 0; i < r.players; ++i) {
    float t = r.milestones[size_t(i) * r.layout.milestones() + size_t(m)];
    v.push_back(t < 0 ? kNever : double(t));
  }
  return v;
}

std::string Minutes(double seconds) {
  if (std::isinf(seconds)) return "never";
  return fmt::format("{:.1f}", seconds / 60);
}

std::string Csv(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// --- charts (PLplot: one stream per file, SVG and PNG)

// The plotter is opened by the first chart: the game itself never draws one, and linking it
// would add its loading to every start of the game.
struct PlplotApi {
  decltype(&::c_plsdev) sdev;
  decltype(&::c_plsfnam) sfnam;
  decltype(&::c_plspage) spage;
  decltype(&::c_plscolbg) scolbg;
  decltype(&::c_plscol0) scol0;
  decltype(&::c_plinit) init;
  decltype(&::c_plcol0) col0;
  decltype(&::c_plschr) schr;
  decltype(&::c_plenv) env;
  decltype(&::c_pllab) lab;
  decltype(&::c_plwidth) width;
  decltype(&::c_pllsty) lsty;
  decltype(&::c_plline) line;
  decltype(&::c_plptex) ptex;
  decltype(&::c_plend) end;
  decltype(&::c_pladv) adv;
  decltype(&::c_plvpor) vpor;
  decltype(&::c_plwind) wind;
  decltype(&::c_plbox) box;
  decltype(&::c_plfill) fill;
  decltype(&::c_plmtex) mtex;

  void Bind(engine::SharedLibrary& lib) {
    lib.Bind(sdev, "c_plsdev");
    lib.Bind(sfnam, "c_plsfnam");
    lib.Bind(spage, "c_plspage");
    lib.Bind(scolbg, "c_plscolbg");
    lib.Bind(scol0, "c_plscol0");
    lib.Bind(init, "c_plinit");
    lib.Bind(col0, "c_plcol0");
    lib.Bind(schr, "c_plschr");
    lib.Bind(env, "c_plenv");
    lib.Bind(lab, "c_pllab");
    lib.Bind(width, "c_plwidth");
    lib.Bind(lsty, "c_pllsty");
    lib.Bind(line, "c_plline");
    lib.Bind(ptex, "c_plptex");
    lib.Bind(end, "c_plend");
    lib.Bind(adv, "c_pladv");
    lib.Bind(vpor, "c_plvpor");
    lib.Bind(wind, "c_plwind");
    lib.Bind(box, "c_plbox");
    lib.Bind(fill, "c_plfill");
    lib.Bind(mtex, "c_plmtex");
  }
};

const PlplotApi& Plplot() {
  static engine::LazyApi<PlplotApi> api("the chart library", {AC_SONAME_PLPLOT, "libplplot.so.17"});
  std::string error;
  const PlplotApi* p = api.Get(&error);
  if (!p) throw std::runtime_error(error);
  return *p;
}

struct Line {
  std::string name;
  int color;  // cmap0 index
  Band band;
};

const char* kDevices[2][2] = {{"svg", "svg"}, {"pngcairo", "png"}};

bool Begin(const std::filesystem::path& file, const char* device) {
  const PlplotApi& pl = Plplot();
  pl.sdev(device);
  pl.sfnam(file.string().c_str());
  pl.spage(0, 0, 1200, 720, 0, 0);
  pl.scolbg(255, 255, 255);
  pl.scol0(1, 40, 40, 40);    // axes and labels
  pl.scol0(2, 79, 116, 246);  // the game's blue
  pl.scol0(3, 241, 89, 44);   // orange
  pl.scol0(4, 220, 180, 0);   // a readable yellow
  pl.scol0(5, 60, 160, 90);   // green
  pl.scol0(6, 150, 80, 200);  // purple
  pl.init();
  return true;
}

void LineChart(const std::filesystem::path& stem, const std::string& title, const std::string& ylabel,
               const std::vector<double>& hours, const std::vector<Line>& lines) {
  const PlplotApi& pl = Plplot();
  double ymax = 1;
  for (auto& l : lines)
    for (double v : l.band.p[2])
      if (std::isfinite(v)) ymax = std::max(ymax, v);
  for (auto& dev : kDevices) {
    Begin(stem.string() + "." + dev[1], dev[0]);
    pl.col0(1);
    pl.schr(0, 1.1);
    pl.env(0, hours.back(), 0, ymax * 1.05, 0, 2);
    pl.lab("hours of play", ylabel.c_str(), title.c_str());
    const int n = int(hours.size());
    double lx = hours.back() * 0.03, ly = ymax * 0.98;
    for (auto& l : lines) {
      pl.col0(l.color);
      pl.width(1);
      pl.lsty(2);
      pl.line(n, hours.data(), l.band.p[0].data());
      pl.line(n, hours.data(), l.band.p[2].data());
      pl.lsty(1);
      pl.width(3);
      pl.line(n, hours.data(), l.band.p[1].data());
      pl.schr(0, 0.9);
      pl.ptex(lx, ly, 1, 0, 0, (l.name + " (median; dashed: 10th and 90th percentile)").c_str());
      pl.schr(0, 1.1);
      ly -= ymax * 0.075;
    }
    pl.end();
  }
}

void BarChart(const std::filesystem::path& stem, const std::string& title, const std::string& xlabel,
              const std::vector<std::string>& labels, const std::vector<double>& values, double limitLine) {
  const PlplotApi& pl = Plplot();
  const int n = int(labels.size());
  double xmax = limitLine > 0 ? limitLine : 1;
  for (double v : values)
    if (std::isfinite(v)) xmax = std::max(xmax, v);
  for (auto& dev : kDevices) {
    Begin(stem.string() + "." + dev[1], dev[0]);
    pl.col0(1);
    pl.schr(0, 1.0);
    pl.adv(0);
    pl.vpor(0.28, 0.95, 0.1, 0.9);
    pl.wind(0, xmax * 1.1, 0, n);
    pl.box("bcnst", 0, 0, "bc", 0, 0);
    pl.lab(xlabel.c_str(), "", title.c_str());
    for (int i = 0; i < n; ++i) {
      const double y0 = n - i - 0.85, y1 = n - i - 0.15;
      const bool never = !std::isfinite(values[size_t(i)]);
      const double v = never ? xmax * 1.1 : values[size_t(i)];
      double xs[4] = {0, v, v, 0}, ys[4] = {y0, y0, y1, y1};
      pl.col0(never ? 3 : 2);
      pl.fill(4, xs, ys);
      pl.col0(1);
      pl.mtex("lv", 0.5, 1 - (i + 0.5) / n, 1, labels[size_t(i)].c_str());
      if (never) pl.ptex(xmax * 0.02, (y0 + y1) / 2, 1, 0, 0, "not reached");
    }
    if (limitLine > 0) {
      double xs[2] = {limitLine, limitLine}, ys[2] = {0, double(n)};
      pl.col0(5);
      pl.lsty(2);
      pl.line(2, xs, ys);
      pl.lsty(1);
    }
    pl.end();
  }
}

}  // namespace

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t rank = size_t(std::ceil(p / 100.0 * double(values.size())));
  rank = std::clamp<size_t>(rank, 1, values.size());
  return values[rank - 1];
}

std::string WriteReport(const SimResults& r, const SimOptions& o, const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  const Layout& L = r.layout;

  // --- series.csv
  std::vector<Band> bands;
  for (int m = 0; m < L.metrics(); ++m) bands.push_back(SeriesOf(r, m));
  {
    std::ofstream out(dir / "series.csv", std::ios::binary);
    out << "minutes";
    for (auto& n : L.metricNames)
      for (int k = 0; k < 3; ++k) out << "," << Csv(n + "_p" + std::to_string(int(kPercents[k])));
    out << "\n";
    for (int s = 0; s < L.sampleCount; ++s) {
      out << fmt::format("{:.2f}", s * L.sampleSeconds / 60);
      for (auto& b : bands)
        for (int k = 0; k < 3; ++k) out << "," << b.p[k][size_t(s)];
      out << "\n";
    }
  }

  // --- milestones.csv
  std::vector<std::array<double, 3>> ms;
  std::vector<double> reachedShare;
  std::vector<std::string> neverByP90;
  {
    std::ofstream out(dir / "milestones.csv", std::ios::binary);
    out << "milestone,reached_share,p10_minutes,p50_minutes,p90_minutes\n";
    for (int m = 0; m < L.milestones(); ++m) {
      std::vector<double> t = MilestoneTimes(r, m);
      const double share =
          double(std::count_if(t.begin(), t.end(), [](double v) { return std::isfinite(v); })) /
          std::max(1, r.players);
      std::array<double, 3> p{};
      for (int k = 0; k < 3; ++k) p[size_t(k)] = Percentile(t, kPercents[k]);
      ms.push_back(p);
      reachedShare.push_back(share);
      if (std::isinf(p[2])) neverByP90.push_back(L.milestoneNames[size_t(m)]);
      out << Csv(L.milestoneNames[size_t(m)]) << "," << fmt::format("{:.3f}", share);
      for (double v : p) out << "," << Minutes(v);
      out << "\n";
    }
  }

  // --- flows.csv
  {
    std::ofstream out(dir / "flows.csv", std::ios::binary);
    out << "item_id,item,source,total,per_player\n";
    for (int i = 0; i < L.items(); ++i)
      for (int s = 0; s < kSources; ++s) {
        int64_t v = r.flows[size_t(i) * kSources + size_t(s)];
        if (v == 0) continue;
        out << L.itemIds[size_t(i)] << "," << Csv(L.itemNames[size_t(i)]) << "," << SourceName(Source(s))
            << "," << v << "," << fmt::format("{:.1f}", double(v) / std::max(1, r.players)) << "\n";
      }
  }

  // --- charts
  std::vector<double> hours;
  for (int s = 0; s < L.sampleCount; ++s) hours.push_back(s * L.sampleSeconds / 3600);
  auto metric = [&](const std::string& name) {
    auto it = std::find(L.metricNames.begin(), L.metricNames.end(), name);
    return it == L.metricNames.end() ? -1 : int(it - L.metricNames.begin());
  };
  std::string chartNote;
  try {
    LineChart(dir / "level", "Level", "level", hours, {{"level", 2, bands[0]}});
    LineChart(dir / "cards", "Collection cards by rarity", "cards", hours,
              {{"normal", 2, bands[1]}, {"gold", 4, bands[2]}, {"shining", 3, bands[3]}});
    LineChart(dir / "achievements", "Achievements reached", "achievements", hours,
              {{"achievements", 6, bands[4]}});
    std::vector<Line> money;
    if (int g = metric("金币"); g >= 0) money.push_back({"gold coins", 4, bands[size_t(g)]});
    if (int d = metric("钻石"); d >= 0) money.push_back({"diamonds", 2, bands[size_t(d)]});
    if (!money.empty()) LineChart(dir / "currencies", "Currencies held", "amount", hours, money);
    std::vector<std::string> labels;
    std::vector<double> values;
    for (int m = 0; m < Layout::kFixedMilestones; ++m) {
      labels.push_back(L.milestoneNames[size_t(m)]);
      values.push_back(ms[size_t(m)][1] / 60);
    }
    BarChart(dir / "milestones", "Median time to milestone", "minutes of play", labels, values, 0);
  } catch (const std::exception& e) {
    chartNote = std::string("charts: ") + e.what() + "\n";
  }

  // --- the one-page summary
  std::ostringstream s;
  const double playerHours = double(r.players) * o.hours;
  s << fmt::format("Economy simulation: {} players of persona \"{}\" x {} h of play, seed {}\n", r.players,
                   o.persona.name, o.hours, o.seed);
  s << fmt::format("{} workers, {:.1f} s: {:.0f} player-hours/s, {:.1f} per worker\n\n", r.workers,
                   r.wallSeconds, playerHours / std::max(1e-9, r.wallSeconds),
                   playerHours / std::max(1e-9, r.wallSeconds) / r.workers);
  s << "At the end                p10       p50       p90\n";
  const int last = L.sampleCount - 1;
  for (int m = 0; m < L.metrics(); ++m) {
    const Band& b = bands[size_t(m)];
    if (m >= Layout::kFirstItemMetric + 3 && b.p[2][size_t(last)] == 0) continue;  // items nobody holds
    s << fmt::format("  {:<20} {:>9} {:>9} {:>9}\n", L.metricNames[size_t(m)], b.p[0][size_t(last)],
                     b.p[1][size_t(last)], b.p[2][size_t(last)]);
  }
  s << "\nMinutes to milestone      p10       p50       p90   reached\n";
  for (int m = 0; m < Layout::kFixedMilestones; ++m)
    s << fmt::format("  {:<20} {:>9} {:>9} {:>9}   {:>5.1f}%\n", L.milestoneNames[size_t(m)],
                     Minutes(ms[size_t(m)][0]), Minutes(ms[size_t(m)][1]), Minutes(ms[size_t(m)][2]),
                     reachedShare[size_t(m)] * 100);
  s << fmt::format("\nNot reached by the 90th percentile: {} of {} milestones", neverByP90.size(),
                   L.milestones());
  for (size_t i = 0; i < neverByP90.size() && i < 12; ++i) s << (i ? ", " : ": ") << neverByP90[i];
  if (neverByP90.size() > 12) s << fmt::format(", ... ({} more in milestones.csv)", neverByP90.size() - 12);
  s << "\n\nWhere gold coins and experience come from (per player)\n";
  for (int i = 0; i < L.items() && i < 2 + 1; ++i) {
    if (L.itemIds[size_t(i)] != 10010 && L.itemIds[size_t(i)] != 10020) continue;
    s << "  " << L.itemNames[size_t(i)] << ":";
    for (int k = 0; k < kSources; ++k) {
      int64_t v = r.flows[size_t(i) * kSources + size_t(k)];
      if (v) s << fmt::format("  {} {:.0f}", SourceName(Source(k)), double(v) / std::max(1, r.players));
    }
    s << "\n";
  }
  s << chartNote;
  s << "\nTables: series.csv, milestones.csv, flows.csv; charts: level, cards, achievements, currencies, "
       "milestones (.png, .svg) in "
    << dir.string() << "\n";
  std::ofstream(dir / "summary.txt", std::ios::binary) << s.str();
  return s.str();
}

}  // namespace game::sim
