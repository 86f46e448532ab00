/*
 * Builds a random timetable for the ASIGT rows of a timetable directory and writes it as a new
 * SOLUC table. HoursOfDay takes the number of hours a day from DIASHORAST, ReadAssignments turns
 * each ASIGT row into its sessions, and WriteStandInSolution gives each session a random day and
 * starting hour. Week records the slots already taken by each group, teacher and room, so that
 * later draws can look for a free slot. One SOLUC row is written for each hour of each session,
 * and the counts of sessions, clashes, unplaced sessions and rows are returned.
 */
#include "tools/lib/stand_in_solution.h"

#include <cmath>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/dbf/dbf_table.h"
#include "formats/error.h"
#include "formats/text/text.h"
#include "tabulix/tables.h"
#include "tools/lib/rng.h"

namespace velmora::tools {

namespace {

// Days run from 1 to 5, both in Week and in the DIA column.
constexpr int kDays = 5;
// Counted over all sessions of all rows, so every 40th session is left without a day or an hour.
constexpr int kUnplacedEvery = 40;
// The number of random slots drawn before a session is placed even though it clashes.
constexpr int kTries = 30;

// grupo is empty for duties. bloque is copied from NCONEX to BLOQUE unchanged.
struct Assignment {
  std::string asig, tarea, grupo, prof, aula, bloque;
  std::vector<int> sessions;  // hours of each session
};

// The sessions of a row: one per digit of its pattern, or HORAS one-hour ones.
std::vector<int> SessionsOf(const std::string& sesiones, double horas) {
  // Only the digits 1 to 9 count, and zeros or other characters are skipped: "201" gives {2, 1}.
  // With no digits, HORAS 2.5 gives three one-hour sessions. With no digits and no hours there are
  // no sessions, so the row writes nothing.
  std::vector<int> hours;
  for (char c : sesiones) {
    if (c >= '1' && c <= '9') hours.push_back(c - '0');
  }
  if (hours.empty() && horas > 0) hours.assign(static_cast<std::size_t>(std::ceil(horas)), 1);
  return hours;
}

// Counts the distinct non-blank HORA values and takes that count as the hours of every day,
// numbered from 1. It throws when there are none.
int HoursOfDay(const std::filesystem::path& xtemp) {
  Table slots(TableFile(xtemp, "DIASHORAST"), OpenMode::Shared);
  std::set<std::string> distinct;
  for (slots.First(); !slots.Eof(); slots.Next()) {
    const std::string hora = AllTrim(slots.AsString("HORA"));
    if (!hora.empty()) distinct.insert(hora);
  }
  slots.Close();
  if (distinct.empty()) {
    throw Error("la tabla DIASHORAST de «" + xtemp.string() +
                "» no tiene ninguna hora: no hay dónde colocar las sesiones");
  }
  return static_cast<int>(distinct.size());
}

std::vector<Assignment> ReadAssignments(const std::filesystem::path& xtemp) {
  Table asigt(TableFile(xtemp, "ASIGT"), OpenMode::Shared);
  std::vector<Assignment> rows;
  for (asigt.First(); !asigt.Eof(); asigt.Next()) {
    Assignment a;
    a.asig = asigt.AsString("CASIG");
    a.tarea = asigt.AsString("CTAREA");
    // A duty (task code equal to subject code) belongs to no group.
    a.grupo = a.asig == a.tarea ? std::string() : asigt.AsString("CGRUP");
    a.prof = asigt.AsString("CPROF");
    a.aula = asigt.AsString("CAULA");
    a.bloque = asigt.AsString("NCONEX");
    a.sessions = SessionsOf(asigt.AsString("SESIONES"), asigt.AsFloat("HORAS"));
    rows.push_back(std::move(a));
  }
  asigt.Close();
  return rows;
}

// Which slots of the week each group, teacher and room already has.
class Week {
 public:
  using Slots = std::vector<bool>;
  explicit Week(int hours) : hours_(hours) {}

  // The slots of the row's group, teacher and room (those it names).
  std::vector<Slots*> Of(const Assignment& a) {
    std::vector<Slots*> of;
    if (!a.grupo.empty()) of.push_back(&SlotsOf("G" + a.grupo));
    if (!a.prof.empty()) of.push_back(&SlotsOf("P" + a.prof));
    if (!a.aula.empty()) of.push_back(&SlotsOf("A" + a.aula));
    return of;
  }
  // True only when every hour from hour to hour + length - 1 is free in every listed calendar. The
  // caller keeps that range within the day.
  bool Free(const std::vector<Slots*>& of, int day, int hour, int length) const {
    for (const Slots* taken : of) {
      for (int h = hour; h < hour + length; ++h) {
        if ((*taken)[Index(day, h)]) return false;
      }
    }
    return true;
  }
  void Take(const std::vector<Slots*>& of, int day, int hour, int length) const {
    for (Slots* taken : of) {
      for (int h = hour; h < hour + length; ++h) (*taken)[Index(day, h)] = true;
    }
  }

 private:
  // A calendar is created on first use, with all of its slots free.
  Slots& SlotsOf(const std::string& key) {
    Slots& slots = taken_[key];
    if (slots.empty()) slots.assign(static_cast<std::size_t>(kDays * hours_), false);
    return slots;
  }
  std::size_t Index(int day, int hour) const {
    // Day-major: with 6 hours a day, day 2 at hour 3 gives index 6 + 2 = 8.
    return static_cast<std::size_t>((day - 1) * hours_ + (hour - 1));
  }

  int hours_;
  std::unordered_map<std::string, Slots> taken_;  // node-based: pointers stay valid
};

}  // namespace

StandInStats WriteStandInSolution(const std::filesystem::path& xtemp, unsigned seed) {
  StandInStats stats;
  // DIASHORAST and ASIGT are read before SOLUC is deleted, so a failure while reading them leaves
  // the old SOLUC in place.
  stats.hours = HoursOfDay(xtemp);
  const std::vector<Assignment> rows = ReadAssignments(xtemp);

  DeleteTableFiles(xtemp, "SOLUC");
  const std::filesystem::path file = TableFile(xtemp, "SOLUC");
  Table::Create(file, layouts::SOLUC().fields);
  Table soluc(file, OpenMode::Exclusive);

  Rng rng(0x5EED000000000000ull ^ seed);
  Week week(stats.hours);
  for (const Assignment& a : rows) {
    const auto of = week.Of(a);
    for (std::size_t s = 0; s < a.sessions.size(); ++s) {
      const int length = a.sessions[s];
      ++stats.sessions;
      int day = 0, hour = 0;
      // A session is also left unplaced when it is longer than the day, since no start hour could
      // hold it.
      if (stats.sessions % kUnplacedEvery != 0 && length <= stats.hours) {
        bool free = false;
        for (int t = 0; t < kTries && !free; ++t) {
          day = 1 + rng.Below(kDays);
          // The start is drawn so that the session ends by the last hour: with 6 hours and a
          // length of 2, it falls between 1 and 5.
          hour = 1 + rng.Below(stats.hours - length + 1);
          free = week.Free(of, day, hour, length);
        }
        // After all tries fail, the last slot drawn is still taken, and the clash is counted.
        if (!free) ++stats.clashes;
        week.Take(of, day, hour, length);
      } else {
        ++stats.unplaced;
      }
      // Each hour of a session becomes its own row with NSESION s + 1 and consecutive HORA values.
      // An unplaced session writes DIA 0 and HORA 0 on every row.
      for (int h = 0; h < length; ++h) {
        soluc.Append();
        soluc.SetString("ASIG", a.asig);
        soluc.SetString("TAREA", a.tarea);
        soluc.SetInteger("NSESION", static_cast<long long>(s + 1));
        soluc.SetInteger("DIA", day);
        soluc.SetInteger("HORA", day == 0 ? 0 : hour + h);
        soluc.SetString("CODGRUPO", a.grupo);
        soluc.SetString("PROF", a.prof);
        soluc.SetString("AULA", a.aula);
        soluc.SetString("BLOQUE", a.bloque);
        soluc.Post();
        ++stats.rows;
      }
    }
  }
  soluc.Close();
  return stats;
}

}  // namespace velmora::tools
