/*
 * Turns the results of a simulation into a folder holding CSV tables, charts, a text summary and
 * one HTML page. WriteReport drives the work in a fixed order: per-player times and samples are
 * reduced to percentiles, then come the tables, the target checks, the charts, the summary that
 * quotes them and last the page, which embeds the summary and the SVG files read back from disk.
 * With two runs the first one's layout sets the rows, and the second is matched to it by name or
 * item id. A milestone nobody reached travels through the statistics as infinity and becomes
 * "never" when printed. A failed write throws ReportError, while other trouble in drawing becomes
 * a note in the summary.
 */
#include "game/sim/Report.h"

#include <fmt/format.h>
#include <plplot/plplot.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <random>
#include <stdexcept>
#include <system_error>

#include "engine/platform/SharedLibrary.h"
#include "game/core/SharedValues.h"

#if defined(__SANITIZE_ADDRESS__)
// The chart library's font lookup keeps its caches to the end of the process by design; a
// sanitised build must not count them as the simulator's leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libltdl\n"; }
#endif

namespace game::sim {
namespace {

// Infinity sorts after every real time, so players who never arrive fill the upper ranks instead
// of being dropped. With 10 players of whom 4 arrive, the median is rank 5 and therefore infinite.
constexpr double kNever = std::numeric_limits<double>::infinity();
// The order is relied on by index: p[1] is read as the median and p[2] as the 90th percentile all
// through the report. The CSV headings are built from these numbers too.
constexpr double kPercents[3] = {10, 50, 90};

// Each of the three vectors has one entry per sample, so p[1][s] is the median over the players at
// sample s.
struct Band {
  std::vector<double> p[3];  // p10, p50, p90 per sample
};

// The per-player values of one metric at every sample: a metric of the layout, or the sum of
// several (the fragments, essences or crystals held).
Band SeriesOf(const SimResults& r, const std::vector<int>& metrics) {
  const Layout& L = r.layout;
  Band b;
  // One buffer serves all samples. Every entry is overwritten before it is used, and Percentile
  // sorts a copy of its own, so v[i] stays player i.
  std::vector<double> v(size_t(r.players));
  for (int s = 0; s < L.sampleCount; ++s) {
    for (int i = 0; i < r.players; ++i) {
      // The sum is taken within a player before any percentile, because the median of a total is
      // not the total of the medians.
      double sum = 0;
      // Samples are stored by player, then sample, then metric. With 5 samples and 10 metrics,
      // player 2's metric 4 at sample 3 is at (2 x 5 + 3) x 10 + 4 = 134. The cast comes first so
      // that the product is computed in size_t and not in int.
      for (int m : metrics) sum += r.samples[(size_t(i) * L.sampleCount + size_t(s)) * L.metrics() + size_t(m)];
      v[size_t(i)] = sum;
    }
    for (int k = 0; k < 3; ++k) b.p[k].push_back(Percentile(v, kPercents[k]));
  }
  return b;
}
Band SeriesOf(const SimResults& r, int metric) { return SeriesOf(r, std::vector<int>{metric}); }

// Times are printed with one decimal, and infinity as a word, so tables and summary show the same
// "never" for a rank that was not reached.
std::string Min(double minutes) {
  if (std::isinf(minutes)) return "never";
  return fmt::format("{:.1f}", minutes);
}

// Covers text between tags and inside double-quoted attributes. A single quote passes unchanged,
// so an attribute filled from here must use double quotes, as the chart ids do. Bytes beyond ASCII
// also pass as they are, which fits the page's UTF-8 declaration.
std::string Html(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Every file of the report goes through here: a write that fails is an error, not a short file.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
  // Binary mode keeps the line ends as written on every platform, and an earlier report's file of
  // the same name is emptied first.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw ReportError("cannot create " + file.string() + ": " + std::strerror(errno));
  out.write(text.data(), std::streamsize(text.size()));
  // The stream buffers, so a full disk may only show once the bytes are pushed out. Without the
  // flush the test below could pass on text still in memory.
  out.flush();
  if (!out) throw ReportError("cannot write " + file.string() + " whole (is the disk full?)");
  // Closing can fail as well and sets the fail bit, hence a second test after it.
  out.close();
  if (out.fail()) throw ReportError("cannot write " + file.string() + " whole (is the disk full?)");
}

// Quotes a field only when it holds a comma, a quote or a line feed, and doubles the quotes
// inside: a"b,c becomes "a""b,c". Other text is returned unchanged.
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
  // decltype takes each signature from the library's header without using the function itself, so
  // the pointers are typed but nothing has to be linked.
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

  // The compiler cannot check a name given as a string, so each one must match the function its
  // field was declared from. A new field needs a line here before it may be called.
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

// The function-local static gives one shared table, opened at the first chart. Failure is thrown
// as a plain runtime_error and not as a ReportError, so WriteReport turns it into a note and still
// delivers the tables.
const PlplotApi& Plplot() {
  static engine::LazyApi<PlplotApi> api("the chart library", {AC_SONAME_PLPLOT, "libplplot.so.17"});
  std::string error;
  const PlplotApi* p = api.Get(&error);
  if (!p) throw std::runtime_error(error);
  return *p;
}


// Each row is a PLplot device name and the file extension that goes with it. Every chart is drawn
// once per row, and the extensions must agree with the list WriteReport checks after drawing.
const char* kDevices[2][2] = {{"svg", "svg"}, {"pngcairo", "png"}};

// Opens one output file for one chart. PLplot reads the device, file name, page size and colours
// when it initialises, so all of these must be set before init, and each call needs a matching end
// to finish the file.
void Begin(const std::filesystem::path& file, const char* device) {
  const PlplotApi& pl = Plplot();
  pl.sdev(device);
  pl.sfnam(file.string().c_str());
  pl.spage(0, 0, 1200, 720, 0, 0);
  pl.scolbg(255, 255, 255);
  // These slot numbers are what Curve::color, kColors and the bars refer to, so renumbering one
  // changes the colours of charts elsewhere.
  pl.scol0(1, 40, 40, 40);    // axes and labels
  pl.scol0(2, 79, 116, 246);  // the game's blue
  pl.scol0(3, 241, 89, 44);   // orange
  pl.scol0(4, 200, 160, 0);   // a readable yellow
  pl.scol0(5, 60, 160, 90);   // green
  pl.scol0(6, 150, 80, 200);  // purple
  pl.scol0(7, 120, 120, 120); // grey
  pl.scol0(8, 0, 160, 170);   // teal
  pl.init();
}

// The values in y belong to the chart's x values by position. Points that are not finite are left
// out when it is drawn.
struct Curve {
  std::string name;  // empty: not in the legend
  int color = 2;
  std::vector<double> y;
  int style = 1;  // 1 solid, 2 dashed
  double width = 3;
};

// The charts written, for the page.
struct ChartList {
  // The stem is the file name without folder or extension. An entry is added only after both files
  // of a chart are finished, and the order here is the order on the page.
  std::vector<std::pair<std::string, std::string>> charts;  // stem, title
};

// A line chart; the legend stands to the right of the plot, clear of the data. `xs` in hours,
// drawn in minutes when the run is three hours or less.
void LineChart(ChartList& list, const std::filesystem::path& stem, const std::string& title,
               const std::string& xlabel, const std::string& ylabel, std::vector<double> xs,
               const std::vector<Curve>& curves, double xtick = 0) {
  const PlplotApi& pl = Plplot();
  // Returning before anything is listed matters: a listed chart without its files would later be
  // reported as a failed write.
  if (xs.empty()) return;
  // The range starts at 0 to 1 and can only grow, so a series of zeros still has a window with
  // some height. Values up to 40 give a top of 42 after the 5 % headroom added below.
  double ymin = 0, ymax = 1;
  for (auto& c : curves)
    for (double v : c.y)
      if (std::isfinite(v)) {
        ymax = std::max(ymax, v);
        ymin = std::min(ymin, v);
      }
  double xmin = xs.front(), xmax = xs.back();
  // A single sample gives equal ends, and a window without width cannot be mapped to the page, so
  // it is widened by one unit.
  if (xmax <= xmin) xmax = xmin + 1;
  // The whole drawing is repeated for each format, since each file is its own run from init to
  // end.
  for (auto& dev : kDevices) {
    Begin(stem.string() + "." + dev[1], dev[0]);
    pl.adv(0);
    pl.col0(1);
    pl.schr(0, 1.0);
    // The plot stops at 70 % of the page width; the rest is kept for the legend box.
    pl.vpor(0.1, 0.7, 0.13, 0.9);
    pl.wind(xmin, xmax, ymin, ymax * 1.05);
    // A tick of 0 lets PLplot choose the spacing. The v in the second option string writes the y
    // numbers upright instead of turned along the axis.
    pl.box("bcnst", xtick, 0, "bcnstv", 0, 0);
    pl.schr(0, 1.2);
    pl.mtex("t", 1.5, 0.5, 0.5, title.c_str());
    pl.schr(0, 1.0);
    pl.mtex("b", 3.2, 0.5, 0.5, xlabel.c_str());
    pl.mtex("l", 5.5, 0.5, 0.5, ylabel.c_str());
    for (auto& c : curves) {
      std::vector<double> cx, cy;
      // A curve of the second run may have more or fewer samples than the x values, which come
      // from the first, so only the common length is drawn.
      for (size_t i = 0; i < c.y.size() && i < xs.size(); ++i)
        if (std::isfinite(c.y[i])) {
          cx.push_back(xs[i]);
          cy.push_back(c.y[i]);
        }
      // A curve with no finite point draws nothing here, but its name still appears in the legend.
      if (cx.empty()) continue;
      pl.col0(c.color);
      pl.width(c.width);
      pl.lsty(c.style);
      pl.line(int(cx.size()), cx.data(), cy.data());
    }
    // Line style and width stay in force until changed, so they are put back before the legend is
    // drawn.
    pl.lsty(1);
    pl.width(1);
    // The legend, in a box of its own right of the plot.
    pl.vpor(0.72, 0.99, 0.13, 0.9);
    pl.wind(0, 1, 0, 1);
    // Entries step down by 0.065 in a box of height 1, which leaves room for 15: the first at
    // 0.96, the fifteenth at 0.05.
    double y = 0.96;
    for (auto& c : curves) {
      // Companion curves go without a name, such as the 90th percentile, which shares the legend
      // line of the 10th.
      if (c.name.empty()) continue;
      double lx[2] = {0.02, 0.14}, ly[2] = {y, y};
      pl.col0(c.color);
      pl.width(c.width);
      pl.lsty(c.style);
      pl.line(2, lx, ly);
      pl.lsty(1);
      pl.width(1);
      pl.col0(1);
      pl.schr(0, 0.85);
      pl.ptex(0.18, y - 0.01, 1, 0, 0, c.name.c_str());
      y -= 0.065;
    }
    // Finishes the file. WriteReport later looks at its last bytes, so this has to happen before
    // the chart is listed.
    pl.end();
  }
  list.charts.emplace_back(stem.filename().string(), title);
}

// Horizontal bars, one a label; a bar that never ends ("not reached") is drawn in orange to
// `neverAt` (the run's end). `note` is written right of the plot, level with its bar.
void BarChart(ChartList& list, const std::filesystem::path& stem, const std::string& title,
              const std::string& xlabel, const std::vector<std::string>& labels,
              const std::vector<double>& from, const std::vector<double>& to,
              const std::vector<std::string>& note, double neverAt,
              double line = std::numeric_limits<double>::quiet_NaN(), bool labelsAbove = false) {
  const PlplotApi& pl = Plplot();
  const int n = int(labels.size());
  // As in LineChart, nothing is drawn and nothing is listed when there are no bars. Otherwise from
  // and to need an entry for every label, while note may be shorter.
  if (n == 0) return;
  double xmin = 0, xmax = 1;
  for (double v : to)
    if (std::isfinite(v)) xmax = std::max(xmax, v);
  for (double v : from)
    if (std::isfinite(v)) xmin = std::min(xmin, v);
  if (std::isfinite(line)) xmax = std::max(xmax, line);
  // The axis is stretched to the run's end only if some bar has no finite end. Otherwise short
  // times would be squeezed into a corner of a long run.
  for (double v : to)
    if (!std::isfinite(v)) xmax = std::max(xmax, neverAt);
  // Keeps the longest bar 2 % clear of the frame.
  xmax *= 1.02;
  for (auto& dev : kDevices) {
    Begin(stem.string() + "." + dev[1], dev[0]);
    pl.adv(0);
    pl.col0(1);
    pl.schr(0, 1.0);
    // Long labels (a sweep's cells) stand above their bars, inside the plot; short ones left of it.
    pl.vpor(labelsAbove ? 0.06 : 0.24, 0.68, 0.13, 0.9);
    // Each bar owns one unit of height, and the first label has the top one because positions are
    // counted down from n.
    pl.wind(xmin, xmax, 0, n);
    pl.box("bcnst", 0, 0, "bc", 0, 0);
    pl.schr(0, 1.2);
    pl.mtex("t", 1.5, 0.5, 0.5, title.c_str());
    pl.schr(0, 1.0);
    pl.mtex("b", 3.2, 0.5, 0.5, xlabel.c_str());
    for (int i = 0; i < n; ++i) {
      // With three bars the first reaches from 2.15 to 2.85. With its label above it ends at 2.65
      // instead, and the label is written at 2.8 in the space gained.
      const double y0 = n - i - 0.85, y1 = n - i - (labelsAbove ? 0.35 : 0.15);
      const bool never = !std::isfinite(to[size_t(i)]);
      const double a = std::isfinite(from[size_t(i)]) ? from[size_t(i)] : 0;
      const double b = never ? neverAt : to[size_t(i)];
      double xs[4] = {a, b, b, a}, ys[4] = {y0, y0, y1, y1};
      pl.col0(never ? 3 : 2);
      pl.fill(4, xs, ys);
      pl.col0(1);
      pl.schr(0, 0.85);
      // ptex takes plot coordinates, while mtex wants a fraction of the plot's height, hence the
      // division by n. For the first of four bars 1 - 0.5 / 4 = 0.875, which is the middle of its
      // unit.
      if (labelsAbove)
        pl.ptex(xmin + (xmax - xmin) * 0.01, n - i - 0.2, 1, 0, 0, labels[size_t(i)].c_str());
      else
        pl.mtex("lv", 0.5, 1 - (i + 0.5) / n, 1, labels[size_t(i)].c_str());
      if (i < int(note.size()))
        pl.mtex("rv", 1.0, labelsAbove ? (y0 + y1) / 2 / n : 1 - (i + 0.5) / n, 0, note[size_t(i)].c_str());
      pl.schr(0, 1.0);
    }
    // The default NaN means no reference line, and an infinite value draws none either. It comes
    // after the bars so that it lies on top of them.
    if (std::isfinite(line)) {
      double xs[2] = {line, line}, ys[2] = {0, double(n)};
      pl.col0(5);
      pl.lsty(2);
      pl.line(2, xs, ys);
      pl.lsty(1);
    }
    pl.end();
  }
  list.charts.emplace_back(stem.filename().string(), title);
}

// --- statistics

// P(Binomial(n, q) >= k), summed from the largest term outwards.
double BinomialTail(int n, double q, int k) {
  // The order of these tests matters: k <= 0 is certain even when q is 0. After the four of them q
  // lies strictly between 0 and 1, so neither logarithm below meets a zero.
  if (k <= 0) return 1;
  if (k > n) return 0;
  if (q <= 0) return 0;
  if (q >= 1) return 1;
  // Works in logarithms because the factorials overflow a double from 171! on. log1p keeps its
  // precision when q is small.
  auto logPmf = [&](int i) {
    return std::lgamma(n + 1.0) - std::lgamma(i + 1.0) - std::lgamma(n - i + 1.0) + i * std::log(q) +
           (n - i) * std::log1p(-q);
  };
  const double mean = n * q;
  // Starting on k's own side of the mean puts the largest term first, so the loop can stop once
  // terms are negligible. For n = 4, q = 0.5, k = 3 the first term is 0.25 and the next 0.25 x 1/4
  // = 0.0625, together 0.3125, which is 5/16.
  if (k > mean) {  // the upper tail, terms falling from k on
    double sum = 0, term = std::exp(logPmf(k));
    for (int i = k; i <= n && term > 1e-300; ++i) {
      sum += term;
      term *= double(n - i) / double(i + 1) * q / (1 - q);
    }
    return std::min(1.0, sum);
  }
  // For n = 4, q = 0.5, k = 2 this adds 0.25 for one success and 0.0625 for none, and the result
  // is 1 - 0.3125 = 0.6875. Each step multiplies by the ratio of neighbouring terms, so the costly
  // logarithms are needed just once.
  double sum = 0, term = std::exp(logPmf(k - 1));  // the lower tail below k, terms falling from k-1 down
  for (int i = k - 1; i >= 0 && term > 1e-300; --i) {
    sum += term;
    term *= double(i) / double(n - i + 1) * (1 - q) / q;
  }
  // Rounding can carry the sum slightly past 1, and a probability must not come out negative.
  return std::max(0.0, 1 - sum);
}

// A comparison's difference of medians (B - A) and its 95 % interval, by resampling the
// players (the same players on both sides when they played the same seeds).
struct Difference {
  // NaN stands for "no difference to give" and is printed as an empty field or n/a. Members are
  // initialised in the order they are declared, so value has to stay ahead of lo and hi, which
  // copy it.
  double value = std::numeric_limits<double>::quiet_NaN();
  double lo = value, hi = value;
};
// Needs at least one player on each side, because the draws below pick an index from 0 to size -
// 1.
Difference MedianDifference(const std::vector<double>& a, const std::vector<double>& b) {
  Difference d;
  const double pa = Percentile(a, 50), pb = Percentile(b, 50);
  // If half the players of either side never arrive, its median is infinite and a difference would
  // mean nothing, so all three figures stay NaN.
  if (!std::isfinite(pa) || !std::isfinite(pb)) return d;
  d.value = pb - pa;
  // Equal sizes are taken to mean that entry i is the same player on both sides.
  const bool paired = a.size() == b.size();
  // A fixed seed makes the interval repeatable: the same results give the same report.
  std::mt19937_64 g(20270104);
  constexpr int kResamples = 400;
  std::vector<double> diffs, ra(a.size()), rb(b.size());
  std::uniform_int_distribution<size_t> ia(0, a.size() - 1), ib(0, b.size() - 1);
  // Picks the same rank as Percentile does for 50, the third of five or the second of four,
  // without sorting everything. It reorders its argument, which is harmless because both buffers
  // are refilled for each resampling.
  auto median = [](std::vector<double>& v) {
    size_t rank = std::clamp<size_t>(size_t(std::ceil(0.5 * double(v.size()))), 1, v.size());
    std::nth_element(v.begin(), v.begin() + ptrdiff_t(rank - 1), v.end());
    return v[rank - 1];
  };
  for (int k = 0; k < kResamples; ++k) {
    for (size_t i = 0; i < a.size(); ++i) {
      const size_t j = ia(g);
      ra[i] = a[j];
      // One drawn index serves both sides, so a player's two results stay together and the luck
      // they share cancels out of the difference.
      if (paired) rb[i] = b[j];
    }
    if (!paired)
      for (size_t i = 0; i < b.size(); ++i) rb[i] = b[ib(g)];
    // Infinity minus a number stays infinite, but infinity minus infinity is NaN. Those must be
    // replaced before the sort, which has no valid order for NaN.
    diffs.push_back(median(rb) - median(ra));
  }
  // A resampling where one side's median never comes is an unbounded difference (an infinite
  // end of the interval); where neither side's does, there is no difference to count.
  for (double& x : diffs)
    if (std::isnan(x)) x = 0;
  std::sort(diffs.begin(), diffs.end());
  // With 400 resamplings the ends are diffs[10] and diffs[389], leaving ten values outside on each
  // side, 2.5 % each.
  d.lo = diffs[size_t(0.025 * kResamples)];
  d.hi = diffs[size_t(0.975 * kResamples) - 1];
  return d;
}

// Gives text such as "12.5 [11.0, 14.2]". The upper end can read "never" while the value itself is
// finite, when the median lies close to the share of players who arrive.
std::string WithInterval(double v, double lo, double hi) {
  return fmt::format("{} [{}, {}]", Min(v), Min(lo), Min(hi));
}

// --- one run's figures

struct MilestoneFigures {
  double share = 0;        // reached it
  double installs = 0;     // share of installs, retention counted
  // Minutes at the percentiles of kPercents, by the same index, with the ends of their 95 %
  // intervals.
  double p[3]{}, lo[3]{}, hi[3]{};
  double dayP50 = kNever;  // the day of play of the median player
};

// The result is indexed by the milestones of this run's own layout. For a second run the index
// must first be looked up with FindMilestone, except for the fixed milestones.
std::vector<MilestoneFigures> Figures(const SimResults& r, const SimOptions& o) {
  std::vector<MilestoneFigures> out;
  const Layout& L = r.layout;
  for (int m = 0; m < L.milestones(); ++m) {
    MilestoneFigures f;
    std::vector<double> t = MilestoneMinutes(r, m);
    std::vector<double> days;
    for (int i = 0; i < r.players; ++i) {
      // -1 marks a day that is not known, also when the run recorded no days at all.
      const float d = r.milestoneDays.empty() ? -1.f : r.milestoneDays[size_t(i) * L.milestones() + size_t(m)];
      if (std::isfinite(t[size_t(i)])) {
        f.share += 1;
        // Each arrival counts by the chance that an install is still playing on that day. If two
        // of four players arrive, on day 0 and on day 1 with a retention of 0.4, share is 0.5 and
        // installs is (1 + 0.4) / 4 = 0.35. An unknown day counts as day 0.
        f.installs += o.persona.Retention(std::max(0.f, d));
      }
      // Players who did not arrive are kept as infinite, so the median day is that of all players
      // and not only of those who got there.
      days.push_back(d < 0 || !std::isfinite(t[size_t(i)]) ? kNever : double(d));
    }
    // Dividing by at least 1 keeps a run without players at 0 instead of NaN.
    f.share /= std::max(1, r.players);
    f.installs /= std::max(1, r.players);
    for (int k = 0; k < 3; ++k) {
      f.p[k] = Percentile(t, kPercents[k]);
      std::tie(f.lo[k], f.hi[k]) = PercentileInterval(t, kPercents[k]);
    }
    f.dayP50 = Percentile(days, 50);
    out.push_back(f);
  }
  return out;
}

// The index is valid only in the layout it was looked up in, since another run may list other
// items. -1 means the name is not there.
int MetricOf(const Layout& L, const std::string& name) {
  auto it = std::find(L.metricNames.begin(), L.metricNames.end(), name);
  return it == L.metricNames.end() ? -1 : int(it - L.metricNames.begin());
}

// Item i has its amount at metric kFirstItemMetric + i, behind the metrics that do not belong to
// items. An empty result makes metricChart skip the chart.
std::vector<int> MetricsOfType(const Layout& L, int type) {
  std::vector<int> v;
  for (int i = 0; i < L.items(); ++i)
    if (i < int(L.itemTypes.size()) && L.itemTypes[size_t(i)] == type) v.push_back(Layout::kFirstItemMetric + i);
  return v;
}

// Callers pass 0 for a slot that has no placement of its own, which lands in the default.
const char* KindName(int32_t base) {
  switch (base) {
    case 1:
      return "video";
    case 2:
      return "interstitial";
    case 3:
      return "banner";
    case 4:
      return "native";
    default:
      return "several at once";
  }
}

std::vector<double> Hours(const Layout& L) {
  std::vector<double> h;
  // The first sample lies at hour 0, so the last one is at sampleCount - 1 intervals.
  for (int s = 0; s < L.sampleCount; ++s) h.push_back(s * L.sampleSeconds / 3600);
  return h;
}

// The x axis of a run: minutes for three hours or less (ticks of 10, 15 or 30), hours beyond.
struct Axis {
  double scale = 1;  // hours -> axis unit
  std::string label;
  double tick = 0;
};
// The limits are inclusive: a run of exactly one hour gets ticks of 10 minutes, 1.5 hours becomes
// 90 minutes with ticks of 15, and 2.5 hours becomes 150 with ticks of 30.
Axis AxisFor(double hours) {
  if (hours <= 1) return {60, "minutes of play", 10};
  if (hours <= 2) return {60, "minutes of play", 15};
  if (hours <= 3) return {60, "minutes of play", 30};
  return {1, "hours of play", 0};
}

std::vector<double> Scaled(std::vector<double> v, double k) {
  for (double& x : v) x *= k;
  return v;
}

// The order in which curves take the palette slots set in Begin. Users index it modulo its length,
// so a ninth curve takes the first colour again.
const int kColors[] = {2, 3, 4, 5, 6, 8, 7, 1};

}  // namespace

// Uses the nearest rank: for five values p50 is the third and p10 is ceil(0.5), the first. It does
// not interpolate, so a finite time is never blended with an infinite one. The list is taken by
// value to leave the caller's order alone, and an empty one gives 0.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t rank = size_t(std::ceil(p / 100.0 * double(values.size())));
  // Keeps the rank inside the list at the edges; p = 0 would otherwise ask for rank 0.
  rank = std::clamp<size_t>(rank, 1, values.size());
  return values[rank - 1];
}

std::pair<double, double> PercentileInterval(std::vector<double> values, double p) {
  if (values.empty()) return {0, 0};
  std::sort(values.begin(), values.end());
  const int n = int(values.size());
  // The same rank rule as in Percentile, so the interval belongs to the value printed beside it.
  const int k = std::clamp(int(std::ceil(p / 100.0 * n)), 1, n);
  // The resampled k-th smallest is at or below values[j-1] when at least k of the n draws are
  // among the j smallest: P = P(Binomial(n, j/n) >= k), rising with j.
  auto firstWith = [&](double chance) {
    // Halves the range until it finds the smallest j whose probability reaches the chance. That
    // works because the probability rises with j, and j = n always qualifies, with probability 1.
    int lo = 1, hi = n;
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (BinomialTail(n, double(mid) / n, k) >= chance)
        hi = mid;
      else
        lo = mid + 1;
    }
    return values[size_t(lo - 1)];
  };
  // For five values and the median, k is 3. The probability is about 0.058 at j = 1, already above
  // 0.025, and about 0.942 at j = 4, still below 0.975, so the interval runs from the smallest
  // value to the largest.
  return {firstWith(0.025), firstWith(0.975)};
}

// Entry i is player i, in order. Figures pairs it with the days by that index, and
// MedianDifference pairs two runs by it.
std::vector<double> MilestoneMinutes(const SimResults& r, int m) {
  std::vector<double> v;
  for (int i = 0; i < r.players; ++i) {
    const float t = r.milestones[size_t(i) * r.layout.milestones() + size_t(m)];
    // Stored times are seconds, with a negative value for a milestone not reached: 90 becomes 1.5
    // and -1 becomes infinity.
    v.push_back(t < 0 ? kNever : double(t) / 60);
  }
  return v;
}

int FindMilestone(const Layout& L, const std::string& name) {
  // Exact names are tried over the whole list first, so a full match wins over a longer name that
  // merely begins the same way.
  for (int m = 0; m < L.milestones(); ++m)
    if (L.milestoneNames[size_t(m)] == name) return m;
  // "achievement 1027" or "card 6213" without the name
  for (int m = 0; m < L.milestones(); ++m)
    if (L.milestoneNames[size_t(m)].starts_with(name + " ")) return m;
  // The space added to the name in the second search stops "card 62" from finding "card 6213".
  return -1;
}

std::string WriteReport(const SimResults& results, const SimOptions& options, const std::filesystem::path& dir) {
  ReportInput in;
  // The arm only points at the caller's objects, which is enough because they are used during this
  // call and not afterwards.
  in.arms.push_back({"", &results, &options});
  return WriteReport(in, dir).summary;
}

// Needs at least one arm, and exactly two make it a comparison. The charts have to come before the
// summary, which carries their note, and the summary before the page.
ReportOutcome WriteReport(const ReportInput& in, const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A folder that already exists is no error, so reports can be written over older ones. The
  // second test catches a path that is there but is not a folder.
  if (ec || !std::filesystem::is_directory(dir))
    throw ReportError("cannot create the folder " + dir.string() + (ec ? ": " + ec.message() : ""));
  ReportOutcome outcome;
  const bool compare = in.arms.size() == 2;
  const Arm& base = in.arms.front();
  const SimResults& r0 = *base.results;
  const SimOptions& o0 = *base.options;
  // The first arm's layout decides the rows and charts throughout. An index into it must not be
  // used on the other arm's arrays without a lookup.
  const Layout& L = r0.layout;
  // Both helpers give empty text for a single run, so the same code produces plain file names and
  // headings or ones marked A and B.
  auto armName = [&](size_t a) { return compare ? std::string(a ? "B" : "A") : std::string(); };
  auto suffix = [&](size_t a) { return compare ? std::string(a ? " (B)" : " (A)") : std::string(); };

  std::vector<std::vector<MilestoneFigures>> figs;
  for (const Arm& a : in.arms) figs.push_back(Figures(*a.results, *a.options));

  std::ostringstream html;  // the body of the page, filled alongside the files
  ChartList charts;

  // --- series.csv (per arm)
  std::vector<std::vector<Band>> bands(in.arms.size());
  for (size_t a = 0; a < in.arms.size(); ++a) {
    const SimResults& r = *in.arms[a].results;
    const Layout& La = r.layout;
    // Kept beyond this table: the summary reads the final values of the first run from here.
    for (int m = 0; m < La.metrics(); ++m) bands[a].push_back(SeriesOf(r, m));
    std::ostringstream out;
    out << "minutes";
    for (auto& n : La.metricNames)
      for (int k = 0; k < 3; ++k) out << "," << Csv(n + "_p" + std::to_string(int(kPercents[k])));
    out << "\n";
    for (int s = 0; s < La.sampleCount; ++s) {
      out << fmt::format("{:.2f}", s * La.sampleSeconds / 60);
      for (auto& b : bands[a])
        for (int k = 0; k < 3; ++k) out << "," << b.p[k][size_t(s)];
      out << "\n";
    }
    WriteFile(dir / (compare ? "series_" + armName(a) + ".csv" : std::string("series.csv")), out.str());
  }

  // --- milestones.csv: every arm's figures; a comparison adds the difference of the medians
  std::vector<Difference> diffs;
  {
    std::ostringstream out;
    out << "milestone";
    for (size_t a = 0; a < in.arms.size(); ++a) {
      const std::string p = compare ? armName(a) + "_" : "";
      out << "," << p << "reached_share," << p << "installs_share";
      for (int k = 0; k < 3; ++k) {
        const std::string q = p + "p" + std::to_string(int(kPercents[k]));
        out << "," << q << "_minutes," << q << "_lo," << q << "_hi";
      }
      out << "," << p << "p50_day";
    }
    if (compare) out << ",p50_difference_minutes,difference_lo,difference_hi";
    out << "\n";
    // Milestones that only the second run has do not appear, since the rows follow the first run.
    for (int m = 0; m < L.milestones(); ++m) {
      out << Csv(L.milestoneNames[size_t(m)]);
      for (size_t a = 0; a < in.arms.size(); ++a) {
        const int ma = FindMilestone(in.arms[a].results->layout, L.milestoneNames[size_t(m)]);
        if (ma < 0) {
          // Twelve empty fields stand for two shares, three percentiles of three figures each and
          // the day. The number must change together with the heading above, or the columns after
          // it shift.
          out << std::string(12, ',');
          continue;
        }
        const MilestoneFigures& f = figs[a][size_t(ma)];
        out << "," << fmt::format("{:.3f}", f.share) << "," << fmt::format("{:.3f}", f.installs);
        for (int k = 0; k < 3; ++k) out << "," << Min(f.p[k]) << "," << Min(f.lo[k]) << "," << Min(f.hi[k]);
        out << "," << (std::isinf(f.dayP50) ? std::string("never") : fmt::format("{:g}", f.dayP50));
      }
      if (compare) {
        const int mb = FindMilestone(in.arms[1].results->layout, L.milestoneNames[size_t(m)]);
        Difference d;
        if (mb >= 0) d = MedianDifference(MilestoneMinutes(r0, m), MilestoneMinutes(*in.arms[1].results, mb));
        // Pushed for every milestone, even when it is NaN, because the summary and the page read
        // this list by the milestone's index.
        diffs.push_back(d);
        if (std::isnan(d.value))
          out << ",,,";
        else
          out << "," << fmt::format("{:.1f},{:.1f},{:.1f}", d.value, d.lo, d.hi);
      }
      out << "\n";
    }
    WriteFile(dir / "milestones.csv", out.str());
  }

  // --- flows: totals, over time, by placement; spend-to-earn
  struct Spend {
    std::string item;
    // Both are totals over all players and both are positive: a flow of +500 from one source and
    // -200 from another gives earned 500 and spent 200.
    double earned = 0, spent = 0;
  };
  std::vector<std::vector<Spend>> spends(in.arms.size());
  for (size_t a = 0; a < in.arms.size(); ++a) {
    const SimResults& r = *in.arms[a].results;
    const Layout& La = r.layout;
    const double n = std::max(1, r.players);
    const std::string tag = compare ? "_" + armName(a) : "";
    std::ostringstream total, time, ads;
    total << "item_id,item,source,total,per_player\n";
    for (int i = 0; i < La.items(); ++i) {
      Spend sp{La.itemNames[size_t(i)]};
      for (int s = 0; s < kSources; ++s) {
        // Flows are stored by item, then source, and the sign tells paying from spending. Each
        // source counts with its net total.
        const int64_t v = r.flows[size_t(i) * kSources + size_t(s)];
        if (v > 0) sp.earned += double(v);
        if (v < 0) sp.spent -= double(v);
        if (v == 0) continue;
        total << La.itemIds[size_t(i)] << "," << Csv(La.itemNames[size_t(i)]) << "," << SourceName(Source(s)) << ","
              << v << "," << fmt::format("{:.1f}", double(v) / n) << "\n";
      }
      // Skipping the first item means that positions in this list are not item indices, so later
      // code finds the item again by its name.
      if (i > 0) spends[a].push_back(sp);  // experience is not spent
    }
    time << "minutes_from,minutes_to,item_id,item,source,per_player\n";
    // A run without flows over time still gets the file, with its heading only.
    for (int b = 0; b < La.flowBuckets && !r.bucketFlows.empty(); ++b)
      for (int i = 0; i < La.items(); ++i)
        for (int s = 0; s < kSources; ++s) {
          const int64_t v = r.bucketFlows[(size_t(b) * La.items() + size_t(i)) * kSources + size_t(s)];
          if (v == 0) continue;
          time << fmt::format("{:.1f},{:.1f},", b * La.bucketSeconds / 60, (b + 1) * La.bucketSeconds / 60)
               << La.itemIds[size_t(i)] << "," << Csv(La.itemNames[size_t(i)]) << "," << SourceName(Source(s))
               << "," << fmt::format("{:.2f}", double(v) / n) << "\n";
        }
    ads << "minutes_from,minutes_to,placement,kind,item_id,item,per_player\n";
    for (int b = 0; b < La.flowBuckets && !r.adFlows.empty(); ++b)
      for (int p = 0; p < La.placements(); ++p)
        for (int i = 0; i < La.items(); ++i) {
          // The order here is bucket, placement, item, unlike the flows above, which run bucket,
          // item, source.
          const int64_t v = r.adFlows[(size_t(b) * La.placements() + size_t(p)) * La.items() + size_t(i)];
          if (v == 0) continue;
          // Slots beyond the placements with an id collect what came from several ads at once.
          // They have neither id nor kind, so both lists may be read only behind this test.
          const bool named = p < int(La.placementIds.size());
          ads << fmt::format("{:.1f},{:.1f},", b * La.bucketSeconds / 60, (b + 1) * La.bucketSeconds / 60)
              << (named ? Csv(La.placementIds[size_t(p)]) : std::string("several at once")) << ","
              << KindName(named ? La.placementKinds[size_t(p)] : 0) << "," << La.itemIds[size_t(i)] << ","
              << Csv(La.itemNames[size_t(i)]) << "," << fmt::format("{:.2f}", double(v) / n) << "\n";
        }
    WriteFile(dir / ("flows" + tag + ".csv"), total.str());
    WriteFile(dir / ("flows_over_time" + tag + ".csv"), time.str());
    WriteFile(dir / ("ad_flows" + tag + ".csv"), ads.str());
  }

  // --- targets
  std::vector<std::vector<TargetResult>> checks;
  // Kept per arm for the tables in the summary and on the page.
  for (const Arm& a : in.arms) checks.push_back(CheckTargets(in.targets, *a.results, *a.options));
  // A miss in any sweep run counts for the outcome too, judged with the first arm's options. These
  // results are not kept; the summary checks them again to count them.
  for (const Sweep& sw : in.sweeps)
    for (const Sweep::Run& run : sw.runs)
      for (const TargetResult& t : CheckTargets(in.targets, run.results, o0))
        if (t.status == TargetStatus::Miss) outcome.targetsMissed = true;
  for (auto& list : checks)
    for (auto& t : list)
      if (t.status == TargetStatus::Miss) outcome.targetsMissed = true;

  // --- charts
  std::string chartNote;
  // Both arms are drawn on the axis of the first one's hours.
  const Axis ax = AxisFor(o0.hours);
  // Charts are treated as an extra: what goes wrong in here, short of a ReportError, leaves the
  // tables, summary and page to be written.
  try {
    const std::vector<double> xs = Scaled(Hours(L), ax.scale);
    // A metric's chart: the median (and, for one run, the 10th and 90th percentiles dashed).
    auto metricChart = [&](const std::string& stem, const std::string& title, const std::string& ylabel,
                           const std::vector<std::pair<std::string, std::vector<int>>>& metrics) {
      std::vector<Curve> curves;
      for (size_t a = 0; a < in.arms.size(); ++a)
        for (size_t k = 0; k < metrics.size(); ++k) {
          std::vector<int> idx;
          // The indices given belong to the first layout, so each is translated by name. A metric
          // this arm lacks is dropped, and an arm left with none gets no curve.
          for (int m : metrics[k].second) {
            const int ma = MetricOf(in.arms[a].results->layout, L.metricNames[size_t(m)]);
            if (ma >= 0) idx.push_back(ma);
          }
          if (idx.empty()) continue;
          Band b = SeriesOf(*in.arms[a].results, idx);
          // The second arm goes on where the first stopped: with three metrics A takes colours 0
          // to 2 and B takes 3 to 5.
          const int color = kColors[(k + a * metrics.size()) % std::size(kColors)];
          curves.push_back({metrics[k].first + " median" + suffix(a), color, b.p[1], a ? 2 : 1, 3});
          if (!compare) {
            // One legend line explains the dashed curves, so only the first metric's lower curve
            // is named.
            curves.push_back({k ? "" : "10th, 90th percentile", color, b.p[0], 2, 1});
            curves.push_back({"", color, b.p[2], 2, 1});
          }
        }
      if (!curves.empty()) LineChart(charts, dir / stem, title, ax.label, ylabel, xs, curves, ax.tick);
    };
    // Metrics 0 to 4 are addressed by position, ahead of the items, which are looked up by name or
    // type.
    metricChart("level", "Level", "level", {{"level", {0}}});
    metricChart("cards", "Collection cards by rarity", "cards", {{"normal", {1}}, {"gold", {2}}, {"shining", {3}}});
    metricChart("achievements", "Achievements reached", "achievements", {{"achievements", {4}}});
    if (int g = MetricOf(L, "金币"); g >= 0) metricChart("coins", "Gold coins held (金币)", "coins", {{"coins", {g}}});
    if (int d = MetricOf(L, "钻石"); d >= 0)
      metricChart("diamonds", "Diamonds held (钻石)", "diamonds", {{"diamonds", {d}}});
    metricChart("fragments", "Fragments held (碎片, all kinds)", "fragments", {{"fragments", MetricsOfType(L, 2)}});
    metricChart("essence", "Essences held (精华, all kinds)", "essence", {{"essence", MetricsOfType(L, 3)}});
    metricChart("crystals", "Crystals held (结晶, all kinds)", "crystals", {{"crystals", MetricsOfType(L, 4)}});

    // Milestones: median minutes, the share who got there written beside each bar.
    for (size_t a = 0; a < in.arms.size(); ++a) {
      std::vector<std::string> labels, notes;
      std::vector<double> from, to;
      // The fixed milestones are read with the same index in both arms, which relies on every
      // layout beginning with them in the same order.
      for (int m = 0; m < Layout::kFixedMilestones; ++m) {
        const MilestoneFigures& f = figs[a][size_t(m)];
        labels.push_back(L.milestoneNames[size_t(m)]);
        from.push_back(0);
        // An infinite median is passed on as it is; BarChart draws it in orange to the end of the
        // run.
        to.push_back(f.p[1]);
        notes.push_back(fmt::format("{}, {:.0f} % reached", std::isinf(f.p[1]) ? "half never" : Min(f.p[1]) + " min", f.share * 100));
      }
      BarChart(charts, dir / ("milestones" + (compare ? "_" + armName(a) : std::string())),
               "Median minutes to milestone" + suffix(a), "minutes of play (orange: half the players never, in "
               + fmt::format("{:g} h)", in.arms[a].options->hours), labels, from, to, notes, in.arms[a].options->hours * 60);
    }

    // Flows over time per currency: what each source paid and what was spent, per player.
    std::vector<double> bx;
    // Each value is placed at the middle of its bucket: buckets of 600 seconds give 5, 15, 25
    // minutes.
    for (int b = 0; b < L.flowBuckets; ++b) bx.push_back((b + 0.5) * L.bucketSeconds / 3600 * ax.scale);
    for (int i = 0; i < L.items(); ++i) {
      if (L.itemTypes[size_t(i)] != 1) continue;
      std::vector<Curve> bySource, byKind;
      for (size_t a = 0; a < in.arms.size(); ++a) {
        const SimResults& r = *in.arms[a].results;
        const Layout& La = r.layout;
        const double n = std::max(1, r.players);
        // The item is matched by id, because its position may differ between the two arms. An arm
        // without it is left out of the chart.
        int ia = -1;
        for (int j = 0; j < La.items(); ++j)
          if (La.itemIds[size_t(j)] == L.itemIds[size_t(i)]) ia = j;
        if (ia < 0 || r.bucketFlows.empty()) continue;
        int c = 0;
        for (int s = 0; s < kSources; ++s) {
          std::vector<double> y;
          bool any = false;
          for (int b = 0; b < La.flowBuckets; ++b) {
            const double v = double(r.bucketFlows[(size_t(b) * La.items() + size_t(ia)) * kSources + size_t(s)]) / n;
            // What synthesis takes is stored as negative and is turned around here, so spending
            // can be compared in height with the earnings.
            y.push_back(s == int(Source::Synthesis) ? -v : v);
            any = any || v != 0;
          }
          // A source that never moved the item gets no curve and uses up no colour.
          if (any)
            bySource.push_back({std::string(SourceName(Source(s))) + (s == int(Source::Synthesis) ? " (spent)" : "") + suffix(a),
                                kColors[c++ % std::size(kColors)], y, a ? 2 : 1, 2});
        }
        // Kind 0 gathers the slots without a placement of their own; the other four are the ad
        // kinds KindName knows.
        for (int kind = 0; kind <= 4; ++kind) {
          std::vector<double> y(size_t(La.flowBuckets), 0);
          bool any = false;
          for (int b = 0; b < La.flowBuckets; ++b)
            for (int p = 0; p < La.placements(); ++p) {
              const int k = p < int(La.placementIds.size()) ? La.placementKinds[size_t(p)] : 0;
              if (k != kind) continue;
              const double v = double(r.adFlows[(size_t(b) * La.placements() + size_t(p)) * La.items() + size_t(ia)]) / n;
              y[size_t(b)] += v;
              any = any || v != 0;
            }
          if (any) byKind.push_back({std::string(KindName(kind)) + suffix(a), kColors[kind % std::size(kColors)], y, a ? 2 : 1, 2});
        }
      }
      const std::string name = L.itemNames[size_t(i)];
      const std::string per = fmt::format("per player in each {:.0f} min", L.bucketSeconds / 60);
      if (!bySource.empty())
        LineChart(charts, dir / fmt::format("flow_{}_sources", L.itemIds[size_t(i)]),
                  name + ": earned by source and spent, over time", ax.label, per, bx, bySource, ax.tick);
      if (!byKind.empty())
        LineChart(charts, dir / fmt::format("flow_{}_ads", L.itemIds[size_t(i)]), name + ": earned by ad kind, over time",
                  ax.label, per, bx, byKind, ax.tick);
    }

    // Retention: the share of installs still playing, day by day over the days the run covers.
    {
      std::vector<double> dx;
      std::vector<Curve> curves;
      // Starting at 1 gives the chart at least two points, and the unknown day -1 adds nothing. A
      // latest day of 6 draws days 0 to 7.
      int days = 1;
      for (size_t a = 0; a < in.arms.size(); ++a)
        for (float d : in.arms[a].results->milestoneDays) days = std::max(days, int(d) + 1);
      for (int d = 0; d <= days; ++d) dx.push_back(d);
      for (size_t a = 0; a < in.arms.size(); ++a) {
        std::vector<double> y;
        for (double d : dx) y.push_back(in.arms[a].options->persona.Retention(d) * 100);
        curves.push_back({in.arms[a].options->persona.name + suffix(a), kColors[a], y, a ? 2 : 1, 3});
      }
      LineChart(charts, dir / "retention", "Installs still playing", "days after the install", "% of installs", dx,
                curves);
    }

    // A sweep: each milestone against the cell's value, and the tornado of the chosen milestone.
    for (size_t v = 0; v < in.sweeps.size(); ++v) {
      const Sweep& sw = in.sweeps[v];
      std::vector<double> x;
      for (auto& run : sw.runs) x.push_back(run.x);
      for (int m = 0; m < Layout::kFixedMilestones; ++m) {
        Curve med{"median", 2, {}, 1, 3}, lo{"95 % interval", 2, {}, 2, 1}, hi{"", 2, {}, 2, 1};
        for (auto& run : sw.runs) {
          std::vector<double> t = MilestoneMinutes(run.results, m);
          // An infinite median or interval end is left out by LineChart, so the curve has a gap or
          // stops where half the players no longer arrive.
          med.y.push_back(Percentile(t, 50));
          auto [l, h] = PercentileInterval(t, 50);
          lo.y.push_back(l);
          hi.y.push_back(h);
        }
        LineChart(charts, dir / fmt::format("sweep{}_m{}", v + 1, m), L.milestoneNames[size_t(m)] + " against " + sw.cell,
                  sw.cell + " (shipped: " + sw.shipped + ")", "median minutes", x, {med, lo, hi});
      }
    }
    if (!in.sweeps.empty()) {
      const int m = FindMilestone(L, in.tornadoMilestone);
      // If the milestone is unknown or its median is never reached, this stays infinite and
      // BarChart draws no reference line.
      const double baseline = m >= 0 ? figs[0][size_t(m)].p[1] : kNever;
      struct Bar {
        std::string label;
        double lo, hi;
      };
      std::vector<Bar> bars;
      for (const Sweep& sw : in.sweeps) {
        // Starting from opposite infinities lets the first run set both ends.
        double lo = kNever, hi = -kNever;
        std::string lv, hv;
        for (auto& run : sw.runs) {
          const int mr = FindMilestone(run.results.layout, in.tornadoMilestone);
          const double p = mr >= 0 ? Percentile(MilestoneMinutes(run.results, mr), 50) : kNever;
          const double shown = std::isfinite(p) ? p : o0.hours * 60;  // never: at the run's end
          // The label keeps the cell values at which the lowest and highest medians came, which
          // need not be the smallest and largest values tried.
          if (shown < lo) lo = shown, lv = run.value;
          if (shown > hi) hi = shown, hv = run.value;
        }
        bars.push_back({fmt::format("{} ({} to {})", sw.cell, lv, hv), lo, hi});
      }
      // The widest bar goes first, and BarChart puts the first one on top, which gives the tornado
      // its shape.
      std::sort(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) { return a.hi - a.lo > b.hi - b.lo; });
      std::vector<std::string> labels, notes;
      std::vector<double> from, to;
      for (auto& b : bars) {
        labels.push_back(b.label);
        from.push_back(b.lo);
        to.push_back(b.hi);
        notes.push_back(fmt::format("{:.1f} to {:.1f} min", b.lo, b.hi));
      }
      BarChart(charts, dir / "tornado", "What moves the median " + in.tornadoMilestone + " most",
               "median minutes (dashed green: the shipped tables)", labels, from, to, notes, o0.hours * 60, baseline,
               true);
    }
  } catch (const ReportError&) {
    // Passed on before the general handler can reduce it to a note.
    throw;
  } catch (const std::exception& e) {
    // Charts finished before the failure stay in the list, so they are still checked and shown on
    // the page.
    chartNote = std::string("charts: ") + e.what() + "\n";
  }
  // The chart library writes its own files and does not say when a write fails: a chart counts
  // as written when it ends as its format ends (an SVG's closing tag, a PNG's last chunk).
  for (auto& [stem, title] : charts.charts)
    for (const char* ext : {".svg", ".png"}) {
      const std::filesystem::path f = dir / (stem + ext);
      std::ifstream in(f, std::ios::binary);
      std::string tail(16, '\0');
      in.seekg(0, std::ios::end);
      // A file that could not be opened counts as size 0 and so fails the test below.
      const std::streamoff size = in ? std::streamoff(in.tellg()) : 0;
      if (size >= 16) {
        in.seekg(size - 16);
        in.read(tail.data(), 16);
      }
      // A PNG closes with the chunk name IEND and its checksum, the last 8 of the 16 bytes read.
      // An SVG may have a line end after its closing tag, so the tag is accepted anywhere in them.
      const bool whole = size >= 16 && in && (ext[1] == 's' ? tail.find("</svg>") != std::string::npos
                                                            : tail.substr(8) == std::string("IEND\xae\x42\x60\x82", 8));
      if (!whole) throw ReportError("cannot write " + f.string() + " whole (is the disk full?)");
    }

  // --- the one-page summary
  std::ostringstream s;
  for (size_t a = 0; a < in.arms.size(); ++a) {
    const SimResults& r = *in.arms[a].results;
    const SimOptions& o = *in.arms[a].options;
    const double playerHours = double(r.players) * o.hours;
    // Hours of play in a day: 3 sessions of 10 minutes make 0.5, so 24 hours of play are about 48
    // days. The tiny floor used in the division below covers a persona that does not play.
    const double perDay = o.persona.sessionsPerDay * o.persona.sessionMinutes / 60;
    if (compare) s << armName(a) << ": " << in.arms[a].label << "\n";
    s << fmt::format("Economy simulation: {} player{} of persona \"{}\" x {} h of play (about {:.1f} days at {:g} "
                     "sessions of {:g} min), seed {}\n",
                     r.players, r.players == 1 ? "" : "s", o.persona.name, o.hours, o.hours / std::max(1e-9, perDay),
                     o.persona.sessionsPerDay, o.persona.sessionMinutes, o.seed);
    s << fmt::format("{} worker{}, {:.1f} s: {:.0f} player-hours/s, {:.1f} per worker\n", r.workers,
                     r.workers == 1 ? "" : "s", r.wallSeconds, playerHours / std::max(1e-9, r.wallSeconds),
                     playerHours / std::max(1e-9, r.wallSeconds) / r.workers);
    s << "Tables: " << r.provenance.tables << "\n";
  }
  s << "\n";
  if (!compare) {
    s << "At the end (95 % intervals)      p10                p50                p90\n";
    const int last = L.sampleCount - 1;
    for (int m = 0; m < L.metrics(); ++m) {
      const Band& b = bands[0][size_t(m)];
      // An item is left out when its 90th percentile ends at 0, meaning that at most about a tenth
      // of the players hold any. The metrics before the items and the first three items are always
      // listed.
      if (m >= Layout::kFirstItemMetric + 3 && b.p[2][size_t(last)] == 0) continue;  // items nobody holds
      std::vector<double> v(size_t(r0.players));
      for (int i = 0; i < r0.players; ++i)
        v[size_t(i)] = r0.samples[(size_t(i) * L.sampleCount + size_t(last)) * L.metrics() + size_t(m)];
      s << fmt::format("  {:<16}", L.metricNames[size_t(m)]);
      for (int k = 0; k < 3; ++k) {
        auto [lo, hi] = PercentileInterval(v, kPercents[k]);
        // The value comes from the series computed earlier and the interval from the same final
        // sample, so both describe the same players.
        s << fmt::format(" {:>18}", fmt::format("{:g} [{:g}, {:g}]", b.p[k][size_t(last)], lo, hi));
      }
      s << "\n";
    }
    s << "\nMinutes to milestone (95 % intervals)        p50                 p90   reached  installs  p50 day\n";
    for (int m = 0; m < Layout::kFixedMilestones; ++m) {
      const MilestoneFigures& f = figs[0][size_t(m)];
      s << fmt::format("  {:<20} {:>24} {:>22}   {:>5.1f}%   {:>5.1f}%  {:>6}\n", L.milestoneNames[size_t(m)],
                       WithInterval(f.p[1], f.lo[1], f.hi[1]), WithInterval(f.p[2], f.lo[2], f.hi[2]), f.share * 100,
                       f.installs * 100, std::isinf(f.dayP50) ? std::string("never") : fmt::format("{:g}", f.dayP50));
    }
    std::vector<std::string> neverByP90;
    for (int m = 0; m < L.milestones(); ++m)
      if (std::isinf(figs[0][size_t(m)].p[2])) neverByP90.push_back(L.milestoneNames[size_t(m)]);
    s << fmt::format("\nNot reached by the 90th percentile: {} of {} milestones", neverByP90.size(), L.milestones());
    // At most 12 names are written: with 15 such milestones the line ends with "3 more".
    for (size_t i = 0; i < neverByP90.size() && i < 12; ++i) s << (i ? ", " : ": ") << neverByP90[i];
    if (neverByP90.size() > 12) s << fmt::format(", ... ({} more in milestones.csv)", neverByP90.size() - 12);
    s << "\n";
  } else {
    s << "Median minutes to milestone      A                    B                 B - A [95 %]   reached A / B\n";
    for (int m = 0; m < L.milestones(); ++m) {
      const int mb = FindMilestone(in.arms[1].results->layout, L.milestoneNames[size_t(m)]);
      // The test of mb comes first so that the second arm's figures are not read at index -1. The
      // fixed milestones are listed in any case.
      if (m >= Layout::kFixedMilestones && (mb < 0 || (std::isinf(figs[0][size_t(m)].p[1]) && std::isinf(figs[1][size_t(mb)].p[1]))))
        continue;
      if (m >= Layout::kFixedMilestones && mb >= 0 && figs[0][size_t(m)].p[1] == figs[1][size_t(mb)].p[1]) continue;
      const MilestoneFigures& fa = figs[0][size_t(m)];
      const MilestoneFigures fb = mb >= 0 ? figs[1][size_t(mb)] : MilestoneFigures{};
      const Difference& d = diffs[size_t(m)];
      s << fmt::format("  {:<22} {:>20} {:>20} {:>20}   {:>3.0f}% / {:>3.0f}%\n", L.milestoneNames[size_t(m)],
                       WithInterval(fa.p[1], fa.lo[1], fa.hi[1]), WithInterval(fb.p[1], fb.lo[1], fb.hi[1]),
                       std::isnan(d.value) ? std::string("n/a") : fmt::format("{:+.1f} [{:+.1f}, {:+.1f}]", d.value, d.lo, d.hi),
                       fa.share * 100, fb.share * 100);
    }
    s << "  (milestones after the first six are listed only where the medians differ)\n";
  }

  // Spend against earnings per currency.
  s << "\nSpent of what was earned (per player)\n";
  std::vector<std::string> warnings;
  for (size_t a = 0; a < in.arms.size(); ++a)
    for (const Spend& sp : spends[a]) {
      // Turns the metric index back into an item index. A name that is not found gives a negative
      // number, which the next line skips.
      const int i = MetricOf(in.arms[a].results->layout, sp.item) - Layout::kFirstItemMetric;
      // Limits the list to currencies, and something must have been earned for the ratio to exist.
      if (i < 0 || in.arms[a].results->layout.itemTypes[size_t(i)] != 1 || sp.earned <= 0) continue;
      const double n = std::max(1, in.arms[a].results->players);
      const double ratio = sp.spent / sp.earned;
      s << fmt::format("  {}{:<8} earned {:>10.0f}  spent {:>10.0f}  ({:.1f} %)\n", compare ? armName(a) + " " : "",
                       sp.item, sp.earned / n, sp.spent / n, ratio * 100);
      // 1000 earned and 30 spent make 3 %, which warns, while 50 spent is exactly 5 % and does
      // not. The warnings are collected to follow the list as a block and to be repeated on the
      // page.
      if (ratio < 0.05)
        warnings.push_back(fmt::format("warning: {}{} is almost never spent ({:.1f} % of what is earned): it has no real sink",
                                       compare ? armName(a) + ": " : "", sp.item, ratio * 100));
    }
  for (auto& w : warnings) s << w << "\n";

  s << "\nWhere gold coins and experience come from (per player)\n";
  for (size_t a = 0; a < in.arms.size(); ++a) {
    const SimResults& r = *in.arms[a].results;
    for (int i = 0; i < r.layout.items(); ++i) {
      if (r.layout.itemIds[size_t(i)] != kExperienceItem && r.layout.itemIds[size_t(i)] != 10020) continue;
      s << "  " << (compare ? armName(a) + " " : "") << r.layout.itemNames[size_t(i)] << ":";
      // Sources that did not move the item are skipped. The amounts keep their sign, so spending
      // shows up as a negative figure.
      for (int k = 0; k < kSources; ++k)
        if (int64_t v = r.flows[size_t(i) * kSources + size_t(k)])
          s << fmt::format("  {} {:.0f}", SourceName(Source(k)), double(v) / std::max(1, r.players));
      s << "\n";
    }
  }

  if (!in.sweeps.empty()) {
    s << "\nSweeps: median minutes (95 % interval) at each value\n";
    for (const Sweep& sw : in.sweeps) {
      s << "  " << sw.cell << " (shipped " << sw.shipped << ")\n";
      s << fmt::format("    {:>10}", "value");
      for (int m = 0; m < Layout::kFixedMilestones; ++m) s << fmt::format(" {:>22}", L.milestoneNames[size_t(m)]);
      s << "  targets\n";
      for (const Sweep::Run& run : sw.runs) {
        s << fmt::format("    {:>10}", run.value);
        for (int m = 0; m < Layout::kFixedMilestones; ++m) {
          std::vector<double> t = MilestoneMinutes(run.results, m);
          auto [lo, hi] = PercentileInterval(t, 50);
          s << fmt::format(" {:>22}", WithInterval(Percentile(t, 50), lo, hi));
        }
        int miss = 0, pass = 0;
        for (auto& t : CheckTargets(in.targets, run.results, o0)) {
          // The comparisons add 0 or 1. A target with any other status appears in neither count.
          miss += t.status == TargetStatus::Miss;
          pass += t.status == TargetStatus::Pass;
        }
        s << (in.targets.empty() ? std::string() : fmt::format("  {} pass, {} miss", pass, miss)) << "\n";
      }
    }
  }

  if (!in.targets.empty()) {
    s << "\nTargets\n";
    for (size_t a = 0; a < in.arms.size(); ++a)
      for (const TargetResult& t : checks[a])
        s << fmt::format("  {}{:<11} {:<44} {}{}\n", compare ? armName(a) + " " : "", StatusName(t.status),
                         t.target->name, t.value, t.note.empty() ? "" : "  (" + t.note + ")");
    // The flag covers the sweep runs as well, whose misses are counted in the sweep table and not
    // listed here.
    s << (outcome.targetsMissed ? "A target is missed.\n" : "Every target checked is met.\n");
  }
  s << chartNote;
  s << "\nReport: " << (dir / "report.html").string() << " (with every chart, table and the inputs); "
    << "tables milestones.csv, series*.csv, flows*.csv, flows_over_time*.csv, ad_flows*.csv, inputs.txt; charts as .png "
       "and .svg\n";
  // Fixed at this point: the file, the page and the caller all get the same text.
  outcome.summary = s.str();
  WriteFile(dir / "summary.txt", outcome.summary);

  // --- inputs.txt: what was played, for tools and for the record
  {
    std::ostringstream t;
    t << "command: " << in.command << "\n";
    for (size_t a = 0; a < in.arms.size(); ++a) {
      const SimResults& r = *in.arms[a].results;
      const SimOptions& o = *in.arms[a].options;
      if (compare) t << "\n[" << armName(a) << "] " << in.arms[a].label << "\n";
      t << "build: " << r.provenance.build << "\nseed: " << o.seed << "\nplayers: " << r.players
        << "\nhours: " << o.hours << "\ntables: " << r.provenance.tables << "\n";
      for (size_t i = 0; i < r.provenance.sheets.size(); ++i) {
        const SheetSource& sh = r.provenance.sheets[i];
        // Hashes belong to the sheets by position, and a list that is too short leaves the field
        // empty.
        t << "sheet " << sh.sheetClass << " " << (i < r.provenance.hashes.size() ? r.provenance.hashes[i] : "") << " "
          << (sh.missing ? std::string("missing") : sh.file);
        for (auto& e : sh.edits) t << " [" << e << "]";
        t << "\n";
      }
      // The persona's whole text is copied, so the record stays complete even if the file it came
      // from is edited later.
      t << "persona " << o.persona.name << " (" << o.persona.source << "):\n" << o.persona.text << "\n";
    }
    WriteFile(dir / "inputs.txt", t.str());
  }

  // --- report.html: one page, readable offline
  html << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Economy simulation</title>\n"
          "<style>body{font-family:sans-serif;margin:2em;max-width:1300px}pre{background:#f4f4f4;padding:1em;"
          "overflow-x:auto}table{border-collapse:collapse;font-size:90%}td,th{border:1px solid #ccc;padding:2px 6px;"
          "text-align:left}th{background:#eee}.chart svg{width:100%;height:auto;"
          "max-width:1200px}.miss{color:#c00;font-weight:bold}.pass{color:#080}</style></head>\n<body>\n";
  html << "<h1>Economy simulation</h1>\n<h2>Summary</h2>\n<pre>" << Html(outcome.summary) << "</pre>\n";
  if (!in.targets.empty()) {
    html << "<h2>Targets</h2>\n<table><tr><th>run</th><th>target</th><th>result</th><th>value</th><th>note</th></tr>\n";
    // Every status except a miss takes the "pass" style, so the word in the cell, not its colour,
    // tells the others apart.
    for (size_t a = 0; a < in.arms.size(); ++a)
      for (const TargetResult& t : checks[a])
        html << "<tr><td>" << Html(compare ? armName(a) : "run") << "</td><td>" << Html(t.target->name)
             << "</td><td class=\"" << (t.status == TargetStatus::Miss ? "miss" : "pass") << "\">"
             << StatusName(t.status) << "</td><td>" << Html(t.value) << "</td><td>" << Html(t.note) << "</td></tr>\n";
    html << "</table>\n";
  }
  html << "<h2>Charts</h2>\n";
  for (auto& [stem, title] : charts.charts) {
    std::ifstream in(dir / (stem + ".svg"), std::ios::binary);
    std::stringstream svg;
    svg << in.rdbuf();
    std::string text = svg.str();
    // Whatever stands before the svg element, such as an XML declaration, does not belong in the
    // body of an HTML page and is cut off. The rest goes in unescaped because it is markup.
    const size_t at = text.find("<svg");
    if (at != std::string::npos) text = text.substr(at);
    html << "<div class=\"chart\" id=\"" << Html(stem) << "\"><h3>" << Html(title) << "</h3>\n" << text << "</div>\n";
  }
  html << "<h2>Milestones</h2>\n<table><tr><th>milestone</th>";
  for (size_t a = 0; a < in.arms.size(); ++a)
    html << "<th>" << (compare ? armName(a) + " " : "") << "reached</th><th>installs</th><th>p10 min</th><th>p50 min [95 %]</th>"
         << "<th>p90 min [95 %]</th><th>p50 day</th>";
  if (compare) html << "<th>B - A median [95 %]</th>";
  html << "</tr>\n";
  for (int m = 0; m < L.milestones(); ++m) {
    html << "<tr><td>" << Html(L.milestoneNames[size_t(m)]) << "</td>";
    for (size_t a = 0; a < in.arms.size(); ++a) {
      const int ma = FindMilestone(in.arms[a].results->layout, L.milestoneNames[size_t(m)]);
      if (ma < 0) {
        // Spans the six columns each arm has in the heading; the two must be changed together.
        html << "<td colspan=6>not in these tables</td>";
        continue;
      }
      const MilestoneFigures& f = figs[a][size_t(ma)];
      html << fmt::format("<td>{:.1f} %</td><td>{:.1f} %</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td>", f.share * 100,
                          f.installs * 100, Min(f.p[0]), WithInterval(f.p[1], f.lo[1], f.hi[1]),
                          WithInterval(f.p[2], f.lo[2], f.hi[2]),
                          std::isinf(f.dayP50) ? std::string("never") : fmt::format("day {:g}", f.dayP50));
    }
    if (compare) {
      const Difference& d = diffs[size_t(m)];
      html << "<td>" << (std::isnan(d.value) ? std::string("n/a") : fmt::format("{:+.1f} [{:+.1f}, {:+.1f}]", d.value, d.lo, d.hi))
           << "</td>";
    }
    html << "</tr>\n";
  }
  html << "</table>\n<p>Day 0 is the day of the install; \"installs\" is the share of installs that get there, "
          "counting those who stopped playing before (the persona's retention).</p>\n";
  html << "<h2>Spent of what was earned</h2>\n<table><tr><th>item</th><th>earned per player</th><th>spent per player</th>"
          "<th>spent</th></tr>\n";
  for (size_t a = 0; a < in.arms.size(); ++a)
    for (const Spend& sp : spends[a]) {
      // Wider than the list in the summary: every item that was earned appears, not only
      // currencies.
      if (sp.earned <= 0) continue;
      const double n = std::max(1, in.arms[a].results->players);
      html << "<tr><td>" << Html((compare ? armName(a) + " " : "") + sp.item) << "</td>"
           << fmt::format("<td>{:.1f}</td><td>{:.1f}</td><td>{:.1f} %</td></tr>\n", sp.earned / n, sp.spent / n,
                          sp.spent / sp.earned * 100);
    }
  html << "</table>\n";
  for (auto& w : warnings) html << "<p class=\"miss\">" << Html(w) << "</p>\n";

  html << "<h2>Inputs</h2>\n<p>Command: <code>" << Html(in.command) << "</code></p>\n";
  for (size_t a = 0; a < in.arms.size(); ++a) {
    const SimResults& r = *in.arms[a].results;
    const SimOptions& o = *in.arms[a].options;
    html << "<h3>" << Html(compare ? armName(a) + ": " + in.arms[a].label : std::string("The run")) << "</h3>\n";
    html << "<p>Build: " << Html(r.provenance.build) << "<br>Seed: " << o.seed << ", players: " << r.players
         << ", hours: " << o.hours << "<br>Tables: " << Html(r.provenance.tables) << "</p>\n";
    html << "<table><tr><th>sheet</th><th>from</th><th>hash (FNV-1a 64)</th><th>cells changed</th></tr>\n";
    for (size_t i = 0; i < r.provenance.sheets.size(); ++i) {
      const SheetSource& sh = r.provenance.sheets[i];
      std::string edits;
      // Joins the edits with "; " and puts nothing before the first.
      for (auto& e : sh.edits) edits += (edits.empty() ? "" : "; ") + e;
      html << "<tr><td>" << Html(sh.sheetClass) << "</td><td>" << Html(sh.missing ? "missing" : sh.file) << "</td><td>"
           << Html(i < r.provenance.hashes.size() ? r.provenance.hashes[i] : "") << "</td><td>" << Html(edits)
           << "</td></tr>\n";
    }
    html << "</table>\n<p>Persona " << Html(o.persona.name) << " (" << Html(o.persona.source) << "):</p>\n<pre>"
         << Html(o.persona.text) << "</pre>\n";
  }
  // The page says itself whether it was drawn: every chart laid out, no script or load error.
  html << R"(<script>
(function () {
  var errors = 0;
  window.addEventListener('error', function () { errors++; }, true);
  window.addEventListener('load', function () {
    var charts = document.querySelectorAll('.chart');
    var drawn = 0;
    charts.forEach(function (c) {
      var svg = c.querySelector('svg');
      if (!svg) return;
      var box = svg.getBoundingClientRect();
      var marks = svg.querySelectorAll('path, polyline, polygon, line, text').length;
      if (box.width > 100 && box.height > 50 && marks > 3) drawn++;
    });
    document.body.setAttribute('data-charts', String(charts.length));
    document.body.setAttribute('data-charts-drawn', String(drawn));
    document.body.setAttribute('data-errors', String(errors));
  });
})();
</script>
</body></html>
)";
  // Comes last because it embeds the summary and the finished charts.
  WriteFile(dir / "report.html", html.str());
  return outcome;
}

}  // namespace game::sim
