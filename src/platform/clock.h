#pragma once
// The program's own working clock. "Setting the system date" sets this clock, never the host's.

#include <chrono>

namespace pelvane {

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual CalendarDate systemDate() const = 0;
    virtual void setSystemDate(CalendarDate date) = 0;
    virtual int secondsSinceMidnight() const = 0;
};

// The host's local date and time, moved by whole days when the program sets its date.
class SystemClock : public Clock {
public:
    CalendarDate systemDate() const override;
    void setSystemDate(CalendarDate date) override;
    int secondsSinceMidnight() const override;

private:
    std::chrono::days offset{0};
};

}  // namespace pelvane
