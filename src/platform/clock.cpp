#include "platform/clock.h"

#include <ctime>

namespace pelvane {
namespace {

std::tm hostLocalTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::chrono::sys_days toDays(CalendarDate d) {
    using namespace std::chrono;
    return sys_days{year{d.year} / month{static_cast<unsigned>(d.month)} / day{static_cast<unsigned>(d.day)}};
}

CalendarDate hostDate() {
    std::tm t = hostLocalTime();
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
}

}  // namespace

CalendarDate SystemClock::systemDate() const {
    std::chrono::year_month_day ymd{toDays(hostDate()) + offset};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

void SystemClock::setSystemDate(CalendarDate date) {
    offset = toDays(date) - toDays(hostDate());
}

int SystemClock::secondsSinceMidnight() const {
    std::tm t = hostLocalTime();
    return t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec;
}

}  // namespace pelvane
