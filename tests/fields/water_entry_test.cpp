// The rules of the irrigation and rainfall entry and of the cutting dates: the list edit, the tests of
// a typed date, amount and cut number, the list lines and totals in both unit systems, the day of a
// picked line, and the prediction texts.
#include "fields/water_entry.h"

#include <gtest/gtest.h>

#include "core/state.h"

namespace pelvane {

// Lets gtest print the text and title of a refusal in a failed comparison. It is found by
// argument-dependent lookup, so it has to stay in pelvane and outside the unnamed namespace.
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << '"' << r.text << "\" / \"" << r.title << '"';
}

namespace {

constexpr DayNumber kDay = 732870;  // an arbitrary day; lists below are built around it

// One call covers adding, changing and deleting: a value adds or replaces the entry of that day,
// and no value deletes it. The list stays in day order with one entry for a day. Since 0 mm is a
// real entry, deletion needs the empty optional and cannot be signalled by 0.
TEST(DatedListEdit, AddsInDayOrderChangesAndDeletes) {
    using List = std::vector<EventRecord>;
    struct Case {
        const char* what;
        List before;
        DayNumber day;
        std::optional<std::int16_t> value;
        ListEdit result;
        List after;
    } cases[] = {
        {"add to an empty list", {}, kDay, 25, ListEdit::Changed, {{kDay, 25}}},
        {"add before the first",
         {{kDay, 5}, {kDay + 4, 6}},
         kDay - 1,
         7,
         ListEdit::Changed,
         {{kDay - 1, 7}, {kDay, 5}, {kDay + 4, 6}}},
        {"add between two",
         {{kDay, 5}, {kDay + 4, 6}},
         kDay + 2,
         7,
         ListEdit::Changed,
         {{kDay, 5}, {kDay + 2, 7}, {kDay + 4, 6}}},
        {"add after the last",
         {{kDay, 5}, {kDay + 4, 6}},
         kDay + 9,
         7,
         ListEdit::Changed,
         {{kDay, 5}, {kDay + 4, 6}, {kDay + 9, 7}}},
        {"an entry of 0 mm is an entry",
         {{kDay, 5}},
         kDay + 1,
         0,
         ListEdit::Changed,
         {{kDay, 5}, {kDay + 1, 0}}},
        {"change the value of a listed day",
         {{kDay, 5}, {kDay + 4, 6}},
         kDay + 4,
         9,
         ListEdit::Changed,
         {{kDay, 5}, {kDay + 4, 9}}},
        {"the same value changes nothing",
         {{kDay, 5}, {kDay + 4, 6}},
         kDay + 4,
         6,
         ListEdit::Unchanged,
         {{kDay, 5}, {kDay + 4, 6}}},
        {"delete a listed day",
         {{kDay, 5}, {kDay + 4, 6}, {kDay + 9, 7}},
         kDay + 4,
         std::nullopt,
         ListEdit::Changed,
         {{kDay, 5}, {kDay + 9, 7}}},
        {"delete the only entry", {{kDay, 5}}, kDay, std::nullopt, ListEdit::Changed, {}},
        {"delete a day the list does not hold",
         {{kDay, 5}},
         kDay + 1,
         std::nullopt,
         ListEdit::NoMatchingDate,
         {{kDay, 5}}},
        {"delete from an empty list", {}, kDay, std::nullopt, ListEdit::NoMatchingDate, {}},
    };
    for (auto& c : cases) {
        List list = c.before;
        EXPECT_EQ(editDatedList(list, c.day, c.value), c.result) << c.what;
        // Compared for each result, so Unchanged and NoMatchingDate must also leave the list as it
        // was.
        EXPECT_EQ(list, c.after) << c.what;
    }
}

// The text must first be a number, otherwise the refusal names the kind of water. It is then
// converted to millimetres in 32 bits and must lie above 0 and at most at 1000: 39.37 in is
// 999.998 mm and passes, 39.4 in is not. The amount stays unrounded until wholeMillimetres, which
// sends halves to the even neighbour, 2.5 to 2 and 3.5 to 4. So 0.3 mm is accepted and becomes an
// entry of 0.
TEST(WaterAmount, ConvertsRoundsAndRefuses) {
    const Refusal bad{"Please enter a value greater than 0.  Use Delete button if deleting values",
                      "Bad Data!"};
    struct Case {
        const char* text;
        bool english;
        WaterKind kind;
        std::optional<std::int16_t> storedMm;  // nothing: refused with the refusal below
        Refusal refusal;
    } cases[] = {
        {"1", true, WaterKind::Irrigation, 25, {}},  // 25.4 mm
        {"0.5", true, WaterKind::Rain, 13, {}},      // 12.7 mm
        {" 2.5 ", false, WaterKind::Rain, 2, {}},
        {"3.5", false, WaterKind::Irrigation, 4, {}},
        {"0.3", false, WaterKind::Rain, 0, {}},
        {"39.37", true, WaterKind::Irrigation, 1000, {}},
        {"1000", false, WaterKind::Irrigation, 1000, {}},
        {"",
         true,
         WaterKind::Irrigation,
         std::nullopt,
         {"Please enter a value for your irrigation amount", "Missing Data!"}},
        {"1,5", false, WaterKind::Rain, std::nullopt, {"Please enter a value for your rainfall amount", ""}},
        {"0", true, WaterKind::Irrigation, std::nullopt, bad},
        {"-2", false, WaterKind::Rain, std::nullopt, bad},
        {"39.4", true, WaterKind::Irrigation, std::nullopt, bad},  // 1000.76 mm
        {"1000.1", false, WaterKind::Rain, std::nullopt, bad},
        {"40000", false, WaterKind::Irrigation, std::nullopt, bad},  // would not fit 16 bits either
        {"1e5", false, WaterKind::Irrigation, std::nullopt, bad},
        // Above 0 as typed, but no amount at all in 32 bits.
        {"1e-50", true, WaterKind::Irrigation, std::nullopt, bad},
        {"1e-46", false, WaterKind::Rain, std::nullopt, bad},
    };
    for (const auto& c : cases) {
        const WaterAmount a = waterAmountEntry(c.text, c.english, c.kind);
        if (c.storedMm) {
            EXPECT_FALSE(a.refusal) << c.text;
            EXPECT_EQ(wholeMillimetres(a.mm), *c.storedMm) << c.text;
        } else {
            // Has to be an ASSERT, because the next line dereferences the optional.
            ASSERT_TRUE(a.refusal) << c.text;
            EXPECT_EQ(*a.refusal, c.refusal) << c.text;
        }
    }
    // The typed inches become a 32-bit amount before they are rounded.
    EXPECT_EQ(waterAmountEntry("1", true, WaterKind::Rain).mm, 25.4f);
}

// An ordinary field in slot 3 planted on 05-01-06, today 07-15-06; a hay field's onset is 04-10-06.
ProgramState fieldState() {
    ProgramState st;
    // A slot other than 0 with neighbours on both sides, so that a wrong index into the per-field
    // arrays shows. The tests also rely on the defaults of ProgramState: an ordinary field and
    // English units, until they switch them.
    st.CurrentField = 3;
    st.Today = MakeDayNumber(7, 15, 2006);
    st.CurrentFieldHeader.PlantingDay = MakeDayNumber(5, 1, 2006);
    st.CurrentHayHeader.GrowthOnsetDay = MakeDayNumber(4, 10, 2006);
    st.FieldSummaries[3].CropName = codec::FixedText<13>::of("Field corn");
    // The leading blank is deliberate: the caption lines further down must show the ID without it.
    st.FieldSummaries[3].FieldId = codec::FixedText<10>::of(" North 40");
    st.StationName = "Hesper Flat";
    st.VersionText = "Ver 1.17";
    return st;
}

// The bounds are exclusive at planting and inclusive at today: P is refused, P + 1 and today pass,
// today + 1 is refused. The future message names the first day that is not allowed, 07-16 when
// today is 07-15.
TEST(WaterDate, RefusesInTheOrderOfItsTests) {
    ProgramState st = fieldState();
    const DayNumber P = st.CurrentFieldHeader.PlantingDay;
    const Refusal afterPlanting{
        "Use a Date after 05-01-06.  Dates on or prior to planting date are not permitted.",
        "Invalid Water Date"};
    const Refusal future{"Use a Date before 07-16-06.  Dates into the future are not permitted.", ""};
    EXPECT_EQ(waterDateRefusal(st, P), afterPlanting);
    EXPECT_EQ(waterDateRefusal(st, 0), afterPlanting) << "a refused typed date";
    EXPECT_FALSE(waterDateRefusal(st, P + 1));
    EXPECT_FALSE(waterDateRefusal(st, st.Today));
    EXPECT_EQ(waterDateRefusal(st, st.Today + 1), future);

    // A hay field counts from its growth onset.
    st.IsHayField = true;
    const DayNumber O = st.CurrentHayHeader.GrowthOnsetDay;
    EXPECT_EQ(waterDateRefusal(st, O)->text,
              "Use a Date after 04-10-06.  Dates on or prior to planting date are not permitted.");
    // 04-11 lies before the planting day of 05-01, so accepting it shows that the planting day
    // plays no part for a hay field.
    EXPECT_FALSE(waterDateRefusal(st, O + 1));
    st.IsHayField = false;

    // The current field's depletion-reset and dried-out days; another slot's do not count.
    const Refusal reset{
        "Irrigation dates prior to updated 'Depletion Date' are not allowed.  Reset 'Depletion' "
        "if you want to add water.",
        "Pelvane Warning"};
    // Both days lie between planting and today, so that each rule can be met alone. The reset day
    // itself is still refused and the day after it passes; the dried-out day is refused and the
    // day before it passes.
    const DayNumber R = P + 20, D = P + 50;
    st.DepletionResetDays[2] = R;
    st.DriedOutDay[4] = P + 30;
    EXPECT_FALSE(waterDateRefusal(st, R));
    st.DepletionResetDays[3] = R;
    st.DriedOutDay[3] = D;
    EXPECT_EQ(waterDateRefusal(st, R), reset);
    // This day breaks the planting rule as well. Getting the reset message shows that the
    // depletion reset is tested before planting.
    EXPECT_EQ(waterDateRefusal(st, P - 5), reset);
    EXPECT_EQ(waterDateRefusal(st, 0), reset) << "a refused typed date meets the reset test first";
    EXPECT_FALSE(waterDateRefusal(st, R + 1));
    // P + 49 is later than the P + 30 that slot 4 still holds, so its acceptance also shows that
    // another field's dried-out day is ignored.
    EXPECT_FALSE(waterDateRefusal(st, D - 1));
    const Refusal dried{"Your field dried out (99% water depletion) on " + FormatDayShort(D) +
                            ".  Irrigation must be prior to that date.",
                        "Depletion Warning"};
    EXPECT_EQ(waterDateRefusal(st, D), dried);
    EXPECT_EQ(waterDateRefusal(st, st.Today + 1), dried) << "the dried-out test comes before the future one";
}

// Amounts are stored in whole millimetres and converted only for display, with one decimal. An
// inch typed as 1 is stored as 25 mm, which is 0.984 in and reads 1.0 again.
TEST(WaterTexts, ListLinesAndTotalsInBothUnits) {
    const DayNumber d = MakeDayNumber(7, 4, 2006);
    struct Case {
        std::int16_t mm;
        const char* english;
        const char* metric;
    } lines[] = {
        {25, "07-04-06   ...   1.0 inches", "07-04-06   ...   25.0 mm"},
        {13, "07-04-06   ...   0.5 inches", "07-04-06   ...   13.0 mm"},
        {0, "07-04-06   ...   0.0 inches", "07-04-06   ...   0.0 mm"},
        {254, "07-04-06   ...   10.0 inches", "07-04-06   ...   254.0 mm"},
    };
    for (const auto& c : lines) {
        EXPECT_EQ(waterListLine({d, c.mm}, true), c.english);
        EXPECT_EQ(waterListLine({d, c.mm}, false), c.metric);
    }
    const std::vector<EventRecord> list{{d, 25}, {d + 1, 13}, {d + 2, 0}};
    // The sum is taken in millimetres and converted once, 38 / 25.4 = 1.496, so rounding in the
    // single lines does not add up in the total.
    EXPECT_EQ(listTotalMm(list), 38.0f);
    EXPECT_EQ(listTotalMm({}), 0.0f);
    EXPECT_EQ(waterTotalText(38, true), "1.5 inches");  // 1.496
    EXPECT_EQ(waterTotalText(38, false), "38.0 mm");
    EXPECT_EQ(waterTotalText(0, true), "0.0 inches");
    EXPECT_EQ(waterTotalText(25, true), "1.0 inches");  // 0.984 gives 1.0
    // The two blanks after the colon come from the question's own blank and the one that leads the
    // date text. A date text without a leading blank gives just one.
    EXPECT_EQ(waterDeleteQuestion(WaterKind::Irrigation, " 7-4-2006"),
              "Are you sure you wish to delete irrigation on:  7-4-2006?");
    EXPECT_EQ(waterDeleteQuestion(WaterKind::Rain, "07-04-2006"),
              "Are you sure you wish to delete rainfall data on: 07-04-2006?");
}

// Only the front of the line is read, so the same function serves water lines and cut lines.
// Two-digit years up to 49 belong to the 2000s and from 50 on to the 1900s. The returned text has
// a leading blank, no padding zeros and a four-digit year, the form the delete questions take.
TEST(ListLineDay, ReadsTheDateAtTheStartOfALine) {
    struct Case {
        const char* line;
        DayNumber day;
        const char* text;
    } cases[] = {
        {"07-04-06   ...   1.0 inches", MakeDayNumber(7, 4, 2006), " 7-4-2006"},
        {"12-31-49   ..........   # 3", MakeDayNumber(12, 31, 2049), " 12-31-2049"},
        {"01-02-50   ...   2.0 mm", MakeDayNumber(1, 2, 1950), " 1-2-1950"},
    };
    for (const auto& c : cases) {
        const LineDay got = dayOfListLine(c.line);
        EXPECT_EQ(got.day, c.day) << c.line;
        EXPECT_EQ(got.dateText, c.text) << c.line;
    }
}

TEST(WaterPrediction, FollowsTheStatusOfTheCurrentField) {
    ProgramState st = fieldState();
    // A reference into st, and the lambda below captures st by reference too, so each change made
    // between the checks is seen by the next one.
    FieldSummary& s = st.FieldSummaries[3];
    using Colour = WaterPrediction::Colour;
    auto check = [&](const char* what, const char* date, const char* amount, Colour colour) {
        const WaterPrediction p = waterPrediction(st);
        EXPECT_EQ(p.date, date) << what;
        EXPECT_EQ(p.amount, amount) << what;
        EXPECT_EQ(p.colour, colour) << what;
    };
    // The amount doubles as a status: -1 means harvest, -2 no irrigation required and 0 no data,
    // while a positive number is an amount in millimetres. The status must be tested before the
    // number is converted.
    s.IrrigationAmount = -1;
    s.NextIrrigationDay = 0;
    check("harvest, no day", "Harvest as soon as possible!", "Not required!", Colour::Unchanged);
    s.NextIrrigationDay = MakeDayNumber(9, 15, 2006);
    check("harvest on a day", "Harvest on 09-15-06!", "Not required!", Colour::Unchanged);
    st.IsHayField = true;
    // NextIrrigationDay still holds 09-15, so the date 08-01 shows that a hay field takes its cut
    // day instead.
    s.NextCutDay = MakeDayNumber(8, 1, 2006);
    check("hay", "Cut field on 08-01-06", "Not required!", Colour::Unchanged);
    st.IsHayField = false;
    s.IrrigationAmount = -2;
    check("not required", "No Irrigation Required!", "0", Colour::Unchanged);
    s.IrrigationAmount = 0;
    check("no data", "No Data Yet!", "Unknown!", Colour::Unchanged);

    // 3 mm is 11.8 hundredths of an inch: rounded here, where other screens cut it to .11.
    s.IrrigationAmount = 3;
    // A day after today is green and today itself already counts as due. The inch text has no zero
    // before the point: 3 / 25.4 = 0.118 becomes .12 behind a blank.
    s.NextIrrigationDay = st.Today + 1;
    check("ahead", "07-16-06", " .12 inches", Colour::Green);
    s.IrrigationAmount = 30;
    check("ahead", "07-16-06", " 1.18 inches", Colour::Green);
    st.EnglishUnits = false;
    check("ahead, metric", "07-16-06", " 30 mm", Colour::Green);
    s.NextIrrigationDay = st.Today;
    check("due, no day", "Exceeded MAD!  WATER!", " 30 mm", Colour::Red);
    // The day is taken from the current field's own slot. While slot 3 is empty the text without a
    // date stays, whatever slot 2 holds.
    st.MadExceededDay[2] = MakeDayNumber(7, 1, 2006);  // another field's
    check("due, no day of this field", "Exceeded MAD!  WATER!", " 30 mm", Colour::Red);
    st.MadExceededDay[3] = MakeDayNumber(7, 10, 2006);
    check("due since a day", "Exceeded MAD: 07-10-06. WATER!", " 30 mm", Colour::Red);
}

// The tests run in the order number, whole, positive, and the first that fails chooses the
// message. 2.0 is whole and passes. 32768 is one above the largest 16-bit value and gets the
// message for a non-positive number, so it is refused before it could wrap.
TEST(CutNumber, MustBeAPositiveWholeNumberOf16Bits) {
    const Refusal notNumber{"Please enter a number value for your cut number", "Input Error"};
    const Refusal notWhole{"Please enter a whole number for your cut number", "Input Error"};
    const Refusal notPositive{"Please enter a positive whole number for your cut number", "Input Error"};
    struct Case {
        const char* text;
        std::int16_t number;
        std::optional<Refusal> refusal;
    } cases[] = {
        {"3", 3, std::nullopt},         {" 12 ", 12, std::nullopt}, {"2.0", 2, std::nullopt},
        {"32767", 32767, std::nullopt}, {"x", 0, notNumber},        {"", 0, notNumber},
        {"2.5", 0, notWhole},           {"0", 0, notPositive},      {"-1", 0, notPositive},
        {"32768", 0, notPositive},      {"1e9", 0, notPositive},
    };
    for (const auto& c : cases) {
        const CutNumber got = cutNumberEntry(c.text);
        EXPECT_EQ(got.refusal, c.refusal) << c.text;
        // A refused entry promises no number, so the 0 in those rows is only a filler.
        if (!c.refusal) EXPECT_EQ(got.number, c.number) << c.text;
    }
}

// The same bounds as for water on a hay field, with texts of their own: the onset day is refused,
// today is accepted. A refused typed date arrives as 0 and falls under the onset rule.
TEST(CutDate, AfterTheGrowthOnsetAndNotInTheFuture) {
    ProgramState st = fieldState();
    st.IsHayField = true;
    const DayNumber O = st.CurrentHayHeader.GrowthOnsetDay;
    const Refusal afterOnset{"Use a Date after 04-10-06.  Only data after growth onset can be used.", ""};
    EXPECT_EQ(cutDateRefusal(st, O), afterOnset);
    EXPECT_EQ(cutDateRefusal(st, 0), afterOnset);
    EXPECT_FALSE(cutDateRefusal(st, O + 1));
    EXPECT_FALSE(cutDateRefusal(st, st.Today));
    EXPECT_EQ(cutDateRefusal(st, st.Today + 1),
              (Refusal{"Use a Date before 07-16-06.  Can't count on future weather or work...", ""}));
    // No depletion-reset or dried-out test here.
    st.DepletionResetDays[3] = O + 30;
    st.DriedOutDay[3] = O + 40;
    EXPECT_FALSE(cutDateRefusal(st, O + 20));
    EXPECT_FALSE(cutDateRefusal(st, O + 50));
}

TEST(CutTexts, LinesPredictionAndCaption) {
    // The same record as in the water lists, with the cut number where those hold millimetres. It
    // is printed unpadded, so the line grows with the number.
    EXPECT_EQ(cutListLine({MakeDayNumber(6, 10, 2006), 2}), "06-10-06   ..........   # 2");
    EXPECT_EQ(cutListLine({MakeDayNumber(6, 10, 2006), 12}), "06-10-06   ..........   # 12");
    EXPECT_EQ(cutDeleteQuestion(" 6-10-2006"), "Are you sure you wish to delete the CUTTING on:  6-10-2006?");

    ProgramState st = fieldState();
    st.IsHayField = true;
    FieldSummary& s = st.FieldSummaries[3];
    auto check = [&](const char* what, const char* cut, const char* date, const char* amount) {
        const CutPrediction p = cutPrediction(st);
        EXPECT_EQ(p.cutDate, cut) << what;
        EXPECT_EQ(p.irrigationDate, date) << what;
        EXPECT_EQ(p.irrigationAmount, amount) << what;
    };
    // The cut date and the irrigation texts are decided separately: a cut day of 0 gives No Data
    // Yet!, and the status in the amount picks the other two. A status without an amount shows 0.
    check("nothing yet", "No Data Yet!", "No Data Yet!", "0");
    s.NextCutDay = MakeDayNumber(8, 2, 2006);
    s.IrrigationAmount = -1;
    check("harvest", "08-02-06", "Harvest Soon!", "0");
    s.IrrigationAmount = -2;
    check("not required", "08-02-06", "Not Required", "0");
    s.IrrigationAmount = 3;
    s.NextIrrigationDay = st.Today - 3;  // shown whether or not it has passed
    // Unlike in waterPrediction the inch text has no leading blank here, while the metric one
    // keeps it. A shared formatter would have to preserve both forms.
    check("english", "08-02-06", "07-12-06", ".12 inches");
    s.IrrigationAmount = 30;
    check("english", "08-02-06", "07-12-06", "1.18 inches");
    st.EnglishUnits = false;
    check("metric", "08-02-06", "07-12-06", " 30 mm");

    EXPECT_EQ(cutsFieldLine(st),
              "Field=Field corn.   ID=North 40.    QElmo Location: Hesper Flat.    Pelvane Ver 1.17");
    // The middle panel says Planted also for a hay field but shows the growth onset, 04-10, and
    // not the planting day of 05-01.
    EXPECT_EQ(waterStatusPanels(st),
              (std::array<std::string, 3>{"Field=Field corn  ID=North 40", " Planted: 04-10-06",
                                          " QElmo: Hesper Flat "}));
}

}  // namespace
}  // namespace pelvane
