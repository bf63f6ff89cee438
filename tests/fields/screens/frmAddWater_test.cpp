// The irrigation and rainfall window: opening over the hidden Field Options window, adding, changing and
// deleting days in both lists with their date and amount tests, the lines and totals in both unit
// systems, the prediction after each change, CANCEL, a pending depletion reset, and the ways back.
#include "fields/screens/frmAddWater.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include "core/numeric.h"
#include "fields/screens/entry_screens.h"
#include "reports/screens/frmFieldData.h"

namespace pelvane {
namespace {

using test::click;
using test::textOf;
using test::typeInto;

constexpr const char* kTitle =
    "Field=Field corn.   ID=North 40.   Planted: 07-05-06.    QElmo Location: Hesper "
    "Flat.    Pelvane Ver 1.17";

// The controls and texts of one of the two lists.
struct Side {
    const char* name;
    const char* date;
    const char* amount;
    const char* ok;
    const char* del;
    const char* list;
    const char* total;
    const char* question;
    DatedList<EventRecord> FieldLists::*stored;
};
const Side kRain{"rain",
                 "txtRainDate",
                 "txtRainfall",
                 "cmdOKRain",
                 "cmdDeleteR",
                 "ListRainfall",
                 "txtRAIN",
                 "Are you sure you wish to delete rainfall data on: ",
                 &FieldLists::RainList};
const Side kIrrigation{"irrigation",
                       "txtIrrAdd",
                       "txtIrrigation",
                       "cmdOKIrrigation",
                       "cmdDeleteI",
                       "ListIrrigation",
                       "txtIRR",
                       "Are you sure you wish to delete irrigation on: ",
                       &FieldLists::IrrigationList};

class AddWaterTest : public test::EntryScreenTest {
protected:
    // Corn planted ten days ago (07-05-06): its next irrigation lies ahead, and nothing has dried out.
    DayNumber P = 0;
    void SetUp() override {
        P = today() - 10;
        field("North 40", 1, P);
    }

    frmAddWater& openWater(int slot = 1) {
        frmField& f = s.screens.isLoaded(frmField::kName) ? s.screens.get<frmField>() : select(slot);
        test::trigger(f, "mnuAddWater");
        EXPECT_TRUE(s.screens.isLoaded(frmAddWater::kName));
        return s.screens.get<frmAddWater>();
    }

    void enter(frmAddWater& w, const Side& side, const QString& date, const QString& amount) {
        typeInto(w, side.date, date);
        typeInto(w, side.amount, amount);
        click(w, side.ok);
    }
    QListWidget* list(frmAddWater& w, const Side& side) { return test::control<QListWidget>(w, side.list); }
    std::vector<EventRecord> storedList(const Side& side) { return (stored(1).lists.*side.stored).entries; }
    const FieldSummary& status() { return st().FieldSummaries[1]; }
};

TEST_F(AddWaterTest, OpensOverTheHiddenFieldOptionsWithTheListsTotalsAndPrediction) {
    const std::vector<EventRecord> rain{{P + 2, 13}, {P + 5, 25}}, irrigation{{P + 3, 30}};
    storeLists(1, &rain, &irrigation);
    frmAddWater& w = openWater();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(s.screens.get<frmField>().isVisible()) << "the Field Options window is hidden meanwhile";
    EXPECT_EQ(w.windowTitle(), kTitle);
    EXPECT_EQ(textOf(w, "StatusBar1_1"), "Field=Field corn  ID=North 40");
    EXPECT_EQ(textOf(w, "StatusBar1_2"), " Planted: 07-05-06");
    EXPECT_EQ(textOf(w, "StatusBar1_3"), " QElmo: Hesper Flat ");
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(lines(w.ListRainfall),
              (std::vector<std::string>{"07-07-06   ...   0.5 inches", "07-10-06   ...   1.0 inches"}));
    EXPECT_EQ(lines(w.ListIrrigation), (std::vector<std::string>{"07-08-06   ...   1.2 inches"}));
    EXPECT_EQ(textOf(w, "txtRAIN"), "1.5 inches");
    EXPECT_EQ(textOf(w, "txtIRR"), "1.2 inches");
    EXPECT_FALSE(w.txtRAIN->isEnabled());
    EXPECT_EQ(st().TotalRainMm, 38.0f);
    EXPECT_EQ(w.RainAtOpen, rain);
    EXPECT_EQ(w.IrrigationTotalAtOpen, 30.0f);

    // The next irrigation lies ahead: its day, hundredths of an inch rounded, and a green panel.
    ASSERT_GT(status().NextIrrigationDay, today());
    ASSERT_GE(status().IrrigationAmount, 1);
    EXPECT_EQ(textOf(w, "txtIrrDate"), QString::fromStdString(FormatDayShort(status().NextIrrigationDay)));
    EXPECT_EQ(
        textOf(w, "txtIrrAmnt"),
        QString::fromStdString(signedText(toInt32(status().IrrigationAmount / 0.254) / 100.0) + " inches"));
    EXPECT_EQ(w.shp_prediction->fill(), QColor(128, 255, 128));
    for (QWidget* input : std::initializer_list<QWidget*>{w.txtRainDate, w.txtRainfall, w.txtIrrAdd,
                                                          w.txtIrrigation, w.ListRainfall, w.ListIrrigation})
        EXPECT_FALSE(input->accessibleName().isEmpty()) << input->objectName().toStdString();
    EXPECT_EQ(w.txtIrrAdd->accessibleName(), "Enter Irrigation Date to Add/Edit:");
    EXPECT_EQ(w.cmdCancel->toolTip(), "Cancels updates!");
    EXPECT_EQ(w.cmdReturn->toolTip(), "Save updates & return");
    test::screenshot(w, "frmAddWater_english.png");

    // The close box shows the Field Options window again, without the summary.
    w.close();
    EXPECT_FALSE(s.screens.isLoaded(frmAddWater::kName));
    EXPECT_TRUE(s.screens.get<frmField>().isVisible());
    EXPECT_FALSE(s.screens.isLoaded(frmFieldData::kName));

    st().EnglishUnits = false;
    frmAddWater& metric = openWater();
    EXPECT_EQ(lines(metric.ListRainfall),
              (std::vector<std::string>{"07-07-06   ...   13.0 mm", "07-10-06   ...   25.0 mm"}));
    EXPECT_EQ(lines(metric.ListIrrigation), (std::vector<std::string>{"07-08-06   ...   30.0 mm"}));
    EXPECT_EQ(textOf(metric, "txtRAIN"), "38.0 mm");
    EXPECT_EQ(textOf(metric, "txtIRR"), "30.0 mm");
    EXPECT_EQ(textOf(metric, "txtIrrAmnt"),
              QString::fromStdString(signedText(status().IrrigationAmount) + " mm"));
    test::screenshot(metric, "frmAddWater_metric.png");
}

TEST_F(AddWaterTest, AddChangeAndDeleteInBothListsSaveAndRunTheSeason) {
    frmAddWater& w = openWater();
    for (const Side* side : {&kRain, &kIrrigation}) {
        SCOPED_TRACE(side->name);
        QLineEdit* date = test::control<QLineEdit>(w, side->date);

        // An inch on 07-09: 25 mm, and the next irrigation moves later.
        const DayNumber nextBefore = status().NextIrrigationDay;
        const DailyRecord dayBefore = stored(1).days[4];
        enter(w, *side, "7/9/2006", "1");
        EXPECT_EQ(date->text(), "07-09-2006");
        EXPECT_EQ(QApplication::focusWidget(), date);
        EXPECT_EQ(lines(list(w, *side)), (std::vector<std::string>{"07-09-06   ...   1.0 inches"}));
        EXPECT_EQ(storedList(*side), (std::vector<EventRecord>{{P + 4, 25}}));
        EXPECT_GT(stored(1).days[4].SoilWater, dayBefore.SoilWater) << "the season ran with the new water";
        EXPECT_GE(status().NextIrrigationDay, nextBefore);
        EXPECT_EQ(textOf(w, "txtIrrDate"),
                  QString::fromStdString(FormatDayShort(status().NextIrrigationDay)));

        // Before the first, after the last, and a change of a listed day.
        enter(w, *side, "7/6/2006", "0.5");
        enter(w, *side, "07-12-2006", "2");
        enter(w, *side, "7/9/2006", "1.01");  // 25.65 mm: 26
        EXPECT_EQ(storedList(*side), (std::vector<EventRecord>{{P + 1, 13}, {P + 4, 26}, {P + 7, 51}}));
        EXPECT_EQ(lines(list(w, *side)),
                  (std::vector<std::string>{"07-06-06   ...   0.5 inches", "07-09-06   ...   1.0 inches",
                                            "07-12-06   ...   2.0 inches"}));
        EXPECT_EQ(textOf(w, side->total), "3.5 inches");  // 90 mm

        // The same whole millimetres again: no relist (the picked line stays picked), no save.
        test::EntryScreenTest::pickLine(list(w, *side), 2);
        const auto fileBefore = s.folder.read("field1.dat");
        enter(w, *side, "7/9/2006", "1.02");  // 25.9 mm: 26
        EXPECT_EQ(s.folder.read("field1.dat"), fileBefore);
        EXPECT_TRUE(list(w, *side)->item(2)->isSelected());

        // Delete the picked line: the typed date does not count, and No keeps it.
        test::EntryScreenTest::pickLine(list(w, *side), 1);
        typeInto(w, side->date, "7/6/2006");
        s.messages.expect(std::string(side->question) + " 7-9-2006?", "DELETE Confirmation", Answer::No);
        click(w, side->del);
        EXPECT_EQ(storedList(*side).size(), 3u);
        s.messages.expect(std::string(side->question) + " 7-9-2006?", "DELETE Confirmation", Answer::Yes);
        click(w, side->del);
        EXPECT_EQ(storedList(*side), (std::vector<EventRecord>{{P + 1, 13}, {P + 7, 51}}));
        EXPECT_EQ(lines(list(w, *side)).size(), 2u);
        EXPECT_EQ(QApplication::focusWidget(), date);
        EXPECT_FALSE(st().DeletingRain || st().DeletingIrrigation);

        // A typed day the list does not hold.
        const auto kept = s.folder.read("field1.dat");
        typeInto(w, side->date, "7/13/2006");
        s.messages.expect(std::string(side->question) + "07-13-2006?", "DELETE Confirmation", Answer::Yes);
        s.messages.expect("No matching date found", "Try again...");
        click(w, side->del);
        EXPECT_EQ(s.folder.read("field1.dat"), kept);
        EXPECT_TRUE(w.isVisible());
    }
    // The rain went in beside the irrigation, each in its own list.
    const auto lists = stored(1).lists;
    EXPECT_EQ(lists.RainList.entries, lists.IrrigationList.entries);
    EXPECT_EQ(textOf(w, "txtRAIN"), "2.5 inches");  // 64 mm
    EXPECT_EQ(st().TotalIrrigationMm, 64.0f);
}

TEST_F(AddWaterTest, DeletingTheOnlyEntryEmptiesTheListOnScreenAndInTheFile) {
    const std::vector<EventRecord> one{{P + 3, 30}};
    storeLists(1, &one, &one);
    frmAddWater& w = openWater();
    for (const Side* side : {&kRain, &kIrrigation}) {
        test::EntryScreenTest::pickLine(list(w, *side), 0);
        s.messages.expect(std::string(side->question) + " 7-8-2006?", "DELETE Confirmation", Answer::Yes);
        click(w, side->del);
        EXPECT_EQ(list(w, *side)->count(), 0) << side->name;
        EXPECT_TRUE(storedList(*side).empty()) << side->name;
        EXPECT_EQ(textOf(w, side->total), "0.0 inches");
        // Deleting from the empty list finds nothing.
        typeInto(w, side->date, "7/8/2006");
        s.messages.expect(std::string(side->question) + "07-08-2006?", "DELETE Confirmation", Answer::Yes);
        s.messages.expect("No matching date found", "Try again...");
        click(w, side->del);
    }
}

TEST_F(AddWaterTest, DatesOnOrBeforePlantingOrInTheFutureOrMistypedAreRefused) {
    frmAddWater& w = openWater();
    const auto before = s.folder.read("field1.dat");
    const std::string afterPlanting =
        "Use a Date after 07-05-06.  Dates on or prior to planting date are not permitted.";
    for (const Side* side : {&kRain, &kIrrigation}) {
        SCOPED_TRACE(side->name);
        QLineEdit* date = test::control<QLineEdit>(w, side->date);
        s.messages.expect(afterPlanting, "Invalid Water Date");
        enter(w, *side, "7/5/2006", "1");
        EXPECT_EQ(QApplication::focusWidget(), date);
        s.messages.expect("Use a Date before 07-16-06.  Dates into the future are not permitted.");
        enter(w, *side, "7/16/2006", "1");
        s.messages.expect("Enter a month between 1 and 12.", "Date input error");
        s.messages.expect(afterPlanting, "Invalid Water Date");
        enter(w, *side, "13/01/2006", "1");
        EXPECT_EQ(date->text(), "13/01/2006") << "a refused date stays as typed";
        // A delete is tested the same way.
        s.messages.expect(afterPlanting, "Invalid Water Date");
        typeInto(w, side->date, "07-05-2006");
        click(w, side->del);
        EXPECT_EQ(list(w, *side)->count(), 0);
    }
    EXPECT_EQ(s.folder.read("field1.dat"), before);

    // Planting + 1 and today are accepted.
    enter(w, kIrrigation, "7/6/2006", "1");
    enter(w, kIrrigation, "7/15/2006", "1");
    EXPECT_EQ(storedList(kIrrigation), (std::vector<EventRecord>{{P + 1, 25}, {P + 10, 25}}));
}

TEST_F(AddWaterTest, AmountsMustBeNumbersAboveZeroAndAtMostAMetre) {
    frmAddWater& w = openWater();
    const auto before = s.folder.read("field1.dat");
    const std::string bad = "Please enter a value greater than 0.  Use Delete button if deleting values";
    s.messages.expect("Please enter a value for your irrigation amount", "Missing Data!");
    enter(w, kIrrigation, "7/9/2006", "abc");
    s.messages.expect("Please enter a value for your rainfall amount");
    enter(w, kRain, "7/9/2006", "");
    s.messages.expect(bad, "Bad Data!");
    enter(w, kIrrigation, "7/9/2006", "0");
    s.messages.expect(bad, "Bad Data!");
    enter(w, kRain, "7/9/2006", "-1");
    s.messages.expect(bad, "Bad Data!");
    enter(w, kIrrigation, "7/9/2006", "39.4");  // 1000.76 mm
    st().EnglishUnits = false;
    s.messages.expect(bad, "Bad Data!");
    enter(w, kRain, "7/9/2006", "40000");
    EXPECT_EQ(s.folder.read("field1.dat"), before);
    EXPECT_TRUE(s.messages.allShown());

    // Metric amounts round to whole millimetres, halves to even; 0.3 mm is an entry of 0 mm.
    enter(w, kRain, "7/7/2006", "2.5");
    enter(w, kRain, "7/8/2006", "3.5");
    enter(w, kRain, "7/9/2006", "0.3");
    enter(w, kRain, "7/10/2006", "1000");
    EXPECT_EQ(w.lists.RainList.entries,
              (std::vector<EventRecord>{{P + 2, 2}, {P + 3, 4}, {P + 4, 0}, {P + 5, 1000}}));
    EXPECT_EQ(lines(w.ListRainfall)[2], "07-09-06   ...   0.0 mm");
    EXPECT_EQ(storedList(kRain), w.lists.RainList.entries);
}

TEST_F(AddWaterTest, EnterMovesFromTheDateToTheAmountToOk) {
    frmAddWater& w = openWater();
    for (const Side* side : {&kRain, &kIrrigation}) {
        typeInto(w, side->date, "7/11/2006");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), test::control(w, side->amount)) << side->name;
        QTest::keyClicks(QApplication::focusWidget(), "0.5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), test::control(w, side->ok)) << side->name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(storedList(*side), (std::vector<EventRecord>{{P + 6, 13}})) << side->name;
    }
}

// Wherever Enter or the window itself puts the focus into a box, the box's text is selected, so what
// is typed replaces it ("1.5" over "1" is 1.5, not 11.5), as after Tab.
TEST_F(AddWaterTest, TheBoxTheFocusIsMovedIntoHasItsTextSelected) {
    frmAddWater& w = openWater();
    QLineEdit* date = test::control<QLineEdit>(w, kRain.date);
    QLineEdit* amount = test::control<QLineEdit>(w, kRain.amount);
    typeInto(w, kRain.amount, "1");
    typeInto(w, kRain.date, "7/11/2006");
    QTest::keyClick(date, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), amount);
    EXPECT_EQ(amount->selectedText(), "1");
    QTest::keyClicks(amount, "1.5");
    EXPECT_EQ(amount->text(), "1.5");

    // After an accepted entry the focus goes back to the date, ready for the next one.
    click(w, kRain.ok);
    EXPECT_EQ(storedList(kRain), (std::vector<EventRecord>{{P + 6, 38}}));
    ASSERT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(date->selectedText(), "07-11-2006");

    // After a refused date too.
    typeInto(w, kRain.date, "7/30/2006");
    s.messages.expectStartingWith("");
    click(w, kRain.ok);
    ASSERT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(date->selectedText(), date->text());

    // A click puts the cursor where it lands and selects nothing.
    click(w, kRain.amount);
    EXPECT_FALSE(amount->hasSelectedText());
}

TEST_F(AddWaterTest, ADriedOutFieldTakesNoWaterFromItsDriedOutDayOn) {
    // Corn planted 75 days ago has dried out; its run sets the day, which only this field's entry reads.
    const int slot = field("Dry", 1, today() - 75);
    frmAddWater& w = openWater(slot);
    const DayNumber D = st().DriedOutDay[slot];
    ASSERT_GT(D, today() - 75);
    ASSERT_LE(D, today());
    const std::string dried = "Your field dried out (99% water depletion) on " + FormatDayShort(D) +
                              ".  Irrigation must be prior to that date.";
    const QString onD = QString::fromStdString(FormatDayLong(D)),
                  beforeD = QString::fromStdString(FormatDayLong(D - 1));
    // Long past its MAD: the panel turns red and names the day.
    EXPECT_EQ(
        textOf(w, "txtIrrDate"),
        QString::fromStdString("Exceeded MAD: " + FormatDayShort(st().MadExceededDay[slot]) + ". WATER!"));
    EXPECT_EQ(w.shp_prediction->fill(), QColor(255, 0, 0));
    test::screenshot(w, "frmAddWater_due.png");
    const auto before = s.folder.read("field2.dat");
    for (const Side* side : {&kRain, &kIrrigation}) {
        s.messages.expect(dried, "Depletion Warning");
        enter(w, *side, onD, "1");
        s.messages.expect(dried, "Depletion Warning");
        enter(w, *side, "7/16/2006", "1");  // the dried-out test comes first
    }
    EXPECT_EQ(s.folder.read("field2.dat"), before);
    // The day before is accepted.
    enter(w, kIrrigation, beforeD, "1");
    EXPECT_EQ(w.lists.IrrigationList.entries, (std::vector<EventRecord>{{D - 1, 25}}));
    EXPECT_NE(s.folder.read("field2.dat"), before);
}

TEST_F(AddWaterTest, NoWaterOnOrBeforeAPendingDepletionResetDay) {
    const std::vector<EventRecord> rain{{P + 5, 10}};
    storeLists(1, &rain, nullptr);
    frmAddWater& w = openWater();
    st().DepletionResetDays[1] = P + 5;
    const std::string reset =
        "Irrigation dates prior to updated 'Depletion Date' are not allowed.  Reset 'Depletion' if you want "
        "to add water.";
    s.messages.expect(reset, "Pelvane Warning");
    enter(w, kIrrigation, "7/10/2006", "1");
    s.messages.expect(reset, "Pelvane Warning");
    enter(w, kIrrigation, "7/5/2006", "1");
    // A refused typed date meets the reset test first.
    s.messages.expect("Enter a day between 1 and 31.", "Date input error");
    s.messages.expect(reset, "Pelvane Warning");
    enter(w, kRain, "7/32/2006", "1");
    // An entry dated on the reset day can be neither changed nor deleted.
    test::EntryScreenTest::pickLine(w.ListRainfall, 0);
    s.messages.expect(reset, "Pelvane Warning");
    click(w, "cmdDeleteR");
    EXPECT_EQ(storedList(kRain), rain);
    enter(w, kIrrigation, "7/11/2006", "1");
    EXPECT_EQ(storedList(kIrrigation), (std::vector<EventRecord>{{P + 6, 25}}));
}

TEST_F(AddWaterTest, APendingDepletionResetComesThroughASaveUnchanged) {
    select(1);
    s.screens.unload(frmField::kName);
    // A depletion reset on R, as the depletion change leaves it: the day's stored soil water replaced.
    const DayNumber R = P + 4;
    auto bytes = s.folder.read("field1.dat");
    const auto layout = FieldLayout::parse(bytes, FieldKind::Ordinary);
    ASSERT_TRUE(layout);
    const std::size_t recordR = std::size_t(layout->daysOffset()) + 18 * std::size_t(R - P);
    codec::putF32(bytes, recordR, 77.5f);
    s.folder.write("field1.dat", bytes);
    st().DepletionResetDays[1] = R;
    // The layer contents of a day, as a run from that day reads them.
    auto contentsOn = [&](DayNumber day) {
        Context other(s.messages, s.screens, s.clock);
        other.state.DataFolder = st().DataFolder;
        auto file = OpenFieldFile(other, 1);
        SoilProfile soil;
        std::vector<DailyRecord> days;
        FieldLists lists;
        EXPECT_TRUE(file && ReadFieldFile(other, *file, day, soil, days, lists));
        if (file) file->discard();
        return soil.Content;
    };
    const Stored before = stored(1);
    const auto contentsBefore = contentsOn(R);

    frmAddWater& w = openWater();
    enter(w, kIrrigation, "7/10/2006", "1");  // R + 1
    const Stored after = stored(1);
    EXPECT_EQ(storedList(kIrrigation), (std::vector<EventRecord>{{R + 1, 25}}));
    // The header, the capacities and every record up to R are as they were; the run restarted from R.
    auto same = [&](std::size_t from, std::size_t to) {
        return after.bytes.size() >= to && std::equal(before.bytes.begin() + std::ptrdiff_t(from),
                                                      before.bytes.begin() + std::ptrdiff_t(to),
                                                      after.bytes.begin() + std::ptrdiff_t(from));
    };
    EXPECT_TRUE(same(2, std::size_t(layout->contentOffset())));
    EXPECT_TRUE(same(std::size_t(layout->daysOffset()), recordR + 18));
    ASSERT_GT(after.days.size(), std::size_t(R - P) + 1);
    EXPECT_EQ(after.days[std::size_t(R - P)].SoilWater, 77.5f);
    EXPECT_NE(after.days[std::size_t(R - P) + 1], before.days[std::size_t(R - P) + 1]);
    EXPECT_EQ(contentsOn(R), contentsBefore);
    EXPECT_EQ(st().DepletionResetDays[1], R) << "the update keeps the reset day";
}

TEST_F(AddWaterTest, CancelPutsBothListsBackAsTheyWereAtTheOpening) {
    const std::vector<EventRecord> rain{{P + 2, 13}, {P + 5, 25}}, irrigation{{P + 3, 30}};
    storeLists(1, &rain, &irrigation);
    frmField& f = select(1);
    test::trigger(f, "mnuAddWater");
    auto& w = s.screens.get<frmAddWater>();
    const auto fileAtOpen = s.folder.read("field1.dat");
    const auto statAtOpen = s.folder.read("stat.dat");

    enter(w, kRain, "7/6/2006", "1");
    enter(w, kIrrigation, "7/8/2006", "2");
    test::EntryScreenTest::pickLine(w.ListRainfall, 2);
    s.messages.expect(std::string(kRain.question) + " 7-10-2006?", "DELETE Confirmation", Answer::Yes);
    click(w, "cmdDeleteR");
    ASSERT_NE(s.folder.read("field1.dat"), fileAtOpen);

    click(w, "cmdCancel");
    EXPECT_FALSE(s.screens.isLoaded(frmAddWater::kName));
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(s.screens.isLoaded(frmFieldData::kName));
    // The lists are back, and the season run on them gives the very file and status of the opening (the
    // file may keep left-over bytes of a longer content after its end).
    EXPECT_EQ(stored(1).lists.RainList.entries, rain);
    EXPECT_EQ(stored(1).lists.IrrigationList.entries, irrigation);
    const auto fileAfter = s.folder.read("field1.dat");
    ASSERT_GE(fileAfter.size(), fileAtOpen.size());
    EXPECT_EQ(
        std::vector<std::uint8_t>(fileAfter.begin(), fileAfter.begin() + std::ptrdiff_t(fileAtOpen.size())),
        fileAtOpen);
    EXPECT_EQ(FieldLayout::parse(fileAfter, FieldKind::Ordinary)->end(), std::int64_t(fileAtOpen.size()));
    EXPECT_EQ(s.folder.read("stat.dat"), statAtOpen);
    EXPECT_EQ(st().TotalRainMm, 38.0f);
    EXPECT_EQ(st().TotalIrrigationMm, 30.0f);

    // Lists that were empty at the opening are empty again.
    const std::vector<EventRecord> none;
    storeLists(1, &none, &none);
    test::trigger(f, "mnuAddWater");
    auto& again = s.screens.get<frmAddWater>();
    enter(again, kRain, "7/6/2006", "1");
    enter(again, kIrrigation, "7/7/2006", "1");
    click(again, "cmdCancel");
    EXPECT_TRUE(stored(1).lists.RainList.entries.empty());
    EXPECT_TRUE(stored(1).lists.IrrigationList.entries.empty());
}

TEST_F(AddWaterTest, ALongListOpensAndCancelRestoresAllOfIt) {
    // 150 irrigations, long before this season: more than any fixed table would hold.
    std::vector<EventRecord> many;
    for (int i = 0; i < 150; ++i) many.push_back({P - 400 + 2 * i, std::int16_t(10 + i % 7)});
    storeLists(1, nullptr, &many);
    frmAddWater& w = openWater();
    EXPECT_EQ(w.ListIrrigation->count(), 150);
    EXPECT_EQ(w.IrrigationAtOpen, many);
    enter(w, kIrrigation, "7/9/2006", "1");
    EXPECT_EQ(storedList(kIrrigation).size(), 151u);
    click(w, "cmdCancel");
    EXPECT_EQ(storedList(kIrrigation), many);
}

TEST_F(AddWaterTest, GoingBackKeepsTheChangesAndOpensTheSummary) {
    frmAddWater& w = openWater();
    enter(w, kIrrigation, "7/9/2006", "1");
    click(w, "cmdReturn");
    EXPECT_FALSE(s.screens.isLoaded(frmAddWater::kName));
    EXPECT_TRUE(s.screens.get<frmField>().isVisible());
    ASSERT_TRUE(s.screens.isLoaded(frmFieldData::kName));
    EXPECT_TRUE(s.screens.get<frmFieldData>().isVisible());
    EXPECT_EQ(storedList(kIrrigation), (std::vector<EventRecord>{{P + 4, 25}}));
}

TEST_F(AddWaterTest, ClosingFieldOptionsClosesTheWindowAndKeepsItsChanges) {
    frmAddWater& w = openWater();
    enter(w, kRain, "7/9/2006", "1");
    s.screens.unload(frmField::kName);
    EXPECT_FALSE(s.screens.isLoaded(frmAddWater::kName));
    EXPECT_FALSE(s.screens.isLoaded(frmField::kName));
    EXPECT_EQ(st().CurrentField, 0);
    EXPECT_EQ(storedList(kRain), (std::vector<EventRecord>{{P + 4, 25}}));
}

}  // namespace
}  // namespace pelvane
