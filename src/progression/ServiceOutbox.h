#pragma once
// Game-services reports of finished runs, kept in the saved progress until the provider has
// taken them. The result sequence opens a run, the achievement and leaderboard steps add their
// reports, and closing the run writes them into the same settings group as the run's score and
// stars: a kill either loses the whole run or keeps it with its reports. Delivery follows the
// save; each report carries a key of its own, so one sent again after a crash counts once.
// Reports left over (the provider could not take them) go again with the next delivery.

#include <cstdint>
#include <string>
#include <vector>

namespace sw::progress {

struct ServiceReport {
    enum class Kind { Unlock, Increment, Score };
    ServiceReport() = default;
    ServiceReport(Kind k, std::string what, int64_t v) : kind(k), id(std::move(what)), value(v) {}
    Kind kind = Kind::Unlock;
    std::string id;     // achievement or leaderboard
    int64_t value = 0;  // steps or score
    std::string key;    // filled when queued
    int attempts = 0;
};

class ServiceOutbox {
  public:
    // Reports added until EndRun belong to one finished run.
    static void BeginRun();
    static bool InRun();
    // Outside a run the report is sent at once (a button's report).
    static void Add(ServiceReport report);
    // Adds the run's reports to the stored list (with their keys); call inside the run's
    // settings group.
    static void EndRun();
    // Drops the run's reports (the run saves nothing).
    static void CancelRun();

    static std::vector<ServiceReport> Pending();
    // Sends every stored report; the ones taken leave the list. A report refused five times
    // is dropped with a log line.
    static void Deliver();

    static constexpr int kMaxAttempts = 5;
};

}  // namespace sw::progress
