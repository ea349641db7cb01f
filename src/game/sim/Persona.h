#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

namespace game::sim {

// How one kind of player plays: when and how long, which modes, how quickly.
struct Persona {
  std::string name;
  int occupation = 2006;  // the WorkType chosen at the start

  // --- sessions
  double sessionsPerDay = 3;
  double sessionMinutes = 10;  // mean length of one session
  double sessionSpread = 0.3;  // each session lasts mean x (1 +- spread), uniformly

  // --- share of play time by mode (normalised; need not add up to 1)
  double mixHub = 1, mixFeed = 1, mixRefusal = 1, mixChallenge = 1, mixVideo = 1;

  // --- how the modes are played
  double stintMinutes = 3;          // one visit to a mode before going back to the hub
  double hubMinutes = 1;            // time on the hub between two visits
  double feedSeconds = 10;          // an ad stays on the feed this long before the swipe
  double refusalSeconds = 8;        // a screenful stands this long before it is refused
  double bannerCloseSeconds = 2.5;  // closing one banner in a challenge
  double videoSeconds = 20;         // a video watched to the end
  double videoAbandon = 0.1;        // chance that a video is left before its reward

  // --- who keeps playing: the share of installs still playing on day 1, 7 and 30 after the
  // install (day 0), read as a curve between them (see Retention)
  double retentionDay1 = 0.4, retentionDay7 = 0.15, retentionDay30 = 0.05;

  // --- where it came from (recorded in every report)
  std::string source;  // the file read
  std::string text;    // its text

  // The share of installs still playing `day` days after the install: 1 on day 0, the three
  // points above, straight lines between them on a log scale, and on past day 30 at the slope of
  // days 7 to 30.
  double Retention(double day) const;
};

// A persona file (or shipped name) that cannot be used; the message names the key at fault.
class PersonaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads TOML text; `source` names it in messages.
Persona ParsePersona(const std::string& text, const std::string& source);
// A shipped persona name (casual, regular, grinder) or a path to a TOML file.
Persona LoadPersona(const std::string& nameOrFile);
// The folder of the shipped personas.
std::filesystem::path PersonaDir();

}  // namespace game::sim
