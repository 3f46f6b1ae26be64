#pragma once
// The player's local date and time of day: the one place the game reads them from (the daily
// event's day, its refill of attempts, the countdown to midnight). A developer run can fix the
// date (--date); its time of day then starts at noon and runs with real time, so that a seeded
// run logs the same texts every time.
#include <optional>
#include <string>

class local_date {
public:
    struct date {
        int year = 1970;
        int month = 1;  // 1..12
        int day = 1;    // 1..31
        bool operator==(const date&) const = default;
    };

    // Today: the fixed date when one is set, else the device's local date.
    static date today();
    // Today as the save store keeps it: "dd/MM/yyyy".
    static std::string today_text();
    // Today's day of the year, 1..366.
    static int day_of_year();
    // Seconds since local midnight, 0..86399.
    static int seconds_of_day();

    // Fixes the date the game reads (the time of day as described above); nullopt: the device's.
    static void fix(std::optional<date> d);
    static std::optional<date> fixed();

    // "dd/MM/yyyy" of a date; "YYYY-MM-DD" read into a date (nullopt for a malformed text or a
    // day that is not in the calendar, such as 2025-02-30).
    static std::string text(const date& d);
    static std::optional<date> parse_iso(const std::string& s);
    static int day_of_year(const date& d);
};
