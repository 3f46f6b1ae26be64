/*
 * Supplies the date and time of day from one switch: while g_fixed holds a date, the date comes
 * from it and the clock from the run's time, otherwise both come from the device. The
 * parameterless methods feed today's date to the calendar helpers, which work on a given date.
 */
#include "game/core/local_date.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/time/Time.h"

namespace {
std::optional<local_date::date> g_fixed;

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}

std::tm device_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}
}  // namespace

local_date::date local_date::today() {
    if (g_fixed) return *g_fixed;
    const std::tm t = device_now();
    // The C library counts tm_year from 1900 and tm_mon from 0.
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
}

std::string local_date::today_text() { return text(today()); }

int local_date::day_of_year() { return day_of_year(today()); }

int local_date::seconds_of_day() {
    if (g_fixed) {
        // Noon plus the run's real time, held just before midnight: the fixed day never ends.
        const double s = 12.0 * 3600.0 + static_cast<double>(eng::Time::unscaledTime());
        return static_cast<int>(std::min(s, 86399.0));
    }
    const std::tm t = device_now();
    // tm_sec can be 60 in a leap second; held to 59, the result stays at most 86399.
    return t.tm_hour * 3600 + t.tm_min * 60 + std::min(t.tm_sec, 59);
}

void local_date::fix(std::optional<date> d) { g_fixed = d; }

std::optional<local_date::date> local_date::fixed() { return g_fixed; }

std::string local_date::text(const date& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.day, d.month, d.year);
    return buf;
}

std::optional<local_date::date> local_date::parse_iso(const std::string& s) {
    // Exactly YYYY-MM-DD, digits only.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
    // The digit check above means std::stoi cannot throw here.
    const date d{std::stoi(s.substr(0, 4)), std::stoi(s.substr(5, 2)), std::stoi(s.substr(8, 2))};
    // The month is tested before days_in_month uses it as a table index.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > days_in_month(d.year, d.month)) return std::nullopt;
    return d;
}

int local_date::day_of_year(const date& d) {
    int n = d.day;
    // Adds the full months before the date: 1 March 2024 gives 1 + 31 + 29 = 61.
    for (int m = 1; m < d.month; ++m) n += days_in_month(d.year, m);
    return n;
}
