// The working date of the configuration screen: which texts are dates at all, the messages of a
// refused one, and the change of Today and of the program's own clock.
#include "core/working_date.h"

#include <gtest/gtest.h>

#include <ctime>

#include "core/context.h"
#include "support/fakes.h"

namespace pelvane {
namespace {

constexpr const char* kFormatMessage = "Please enter a date (greater than 1900) formated like: MM/DD/YYYY";

TEST(WorkingDate, DateTextsAreThreeGroupsOfDigitsApart) {
    struct Case {
        const char* text;
        bool date;
    };
    const Case cases[] = {
        {"12-25-2006", true},    {"12/25/2006", true},   {"12.25.2006", true},
        {"2006-12-25", true},    {"13/45/2006", true},   {"1-2-3", true},
        {"  5/2/2006 ", true},   {"12-25/2006", true},   {"", false},
        {"   ", false},          {"12-25", false},       {"12--25-2006", false},
        {"12-25-2006-1", false}, {"Dec 25 2006", false}, {"12 25 2006", false},
        {"12-25-2006x", false},  {"-12-25-2006", false}, {"12_25_2006", false},
        {"12-25-", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isDateText(c.text), c.date) << '"' << c.text << '"';
}

TEST(WorkingDate, AcceptedAndRefusedTexts) {
    struct Case {
        const char* text;
        DayNumber day;             // 0: refused
        const char* parseMessage;  // ParseDateEntry's own message before the refusal, if any
    };
    const Case cases[] = {
        {"12-25-2006", 732976, nullptr},
        {" 12/25/2006 ", 732976, nullptr},
        {"5.2.2006", MakeDayNumber(5, 2, 2006), nullptr},
        {"2006-12-25", 0, kFormatMessage},  // a date by its form, but read month first
        {"13/45/2006", 0, "Enter a month between 1 and 12."},
        {"02-29-2007", 0, "February only has 28 days."},
        {"12-25-06", 0, kFormatMessage},
        {"", 0, nullptr},
        {"next friday", 0, nullptr},
    };
    for (const Case& c : cases) {
        test::TestContext t;
        t.ctx.state.Today = MakeDayNumber(7, 15, 2006);
        if (c.parseMessage) t.messages.expect(c.parseMessage, "Date input error");
        if (c.day == 0) t.messages.expect(kDateRefusedMessage, kDateRefusedTitle);
        auto day = AcceptWorkingDate(t.ctx, c.text);
        EXPECT_TRUE(t.messages.allShown()) << c.text;
        if (c.day == 0) {
            EXPECT_FALSE(day) << c.text;
            EXPECT_EQ(t.ctx.state.Today, MakeDayNumber(7, 15, 2006)) << c.text;
            EXPECT_EQ(t.clock.date, (CalendarDate{2006, 7, 15})) << c.text;
            EXPECT_EQ(t.messages.shown().back().icon, Icon::Exclamation);
            continue;
        }
        ASSERT_TRUE(day) << c.text;
        EXPECT_EQ(*day, c.day);
        EXPECT_EQ(t.ctx.state.Today, c.day);
        int m, d, y;
        SplitDayNumber(c.day, m, d, y);
        EXPECT_EQ(t.clock.date, (CalendarDate{y, m, d})) << c.text;
    }
}

TEST(WorkingDate, ConfirmationNamesTheShortDateAndTheDayNumber) {
    EXPECT_EQ(workingDateSetMessage(732976), "New Date set to 12-25-06.  (Julian Value =  732976).");
}

// The program's clock moves; the computer's stays where it is.
TEST(WorkingDate, TheHostClockIsNotTouched) {
    test::FakeMessages messages;
    test::FakeScreens screens;
    SystemClock clock;
    Context ctx(messages, screens, clock);
    std::time_t before = std::time(nullptr);
    ASSERT_TRUE(AcceptWorkingDate(ctx, "12-25-2006"));
    EXPECT_EQ(clock.systemDate(), (CalendarDate{2006, 12, 25}));
    EXPECT_EQ(ctx.state.Today, 732976);
    std::time_t after = std::time(nullptr);
    EXPECT_GE(after, before);
    EXPECT_LT(after - before, 60) << "the computer's clock did not move";
    EXPECT_NE(SystemClock().systemDate(), (CalendarDate{2006, 12, 25}))
        << "a fresh clock reads the computer's date";
}

}  // namespace
}  // namespace pelvane
