// The cutting dates of a hay field: opening modal over the Field Options window, adding, changing and
// deleting cuts with their date and cut-number tests, the next cutting and irrigation after each change,
// CANCEL, a pending depletion reset, and the ways back.
#include "fields/screens/frmCuts.h"

#include <gtest/gtest.h>

#include <QTest>

#include "core/numeric.h"
#include "fields/screens/entry_screens.h"
#include "reports/screens/frmFieldData.h"

namespace pelvane {
namespace {

using test::click;
using test::textOf;
using test::typeInto;

class CutsTest : public test::EntryScreenTest {
protected:
    // Alfalfa whose growth started 60 days ago (05-16-06).
    DayNumber O = 0;
    void SetUp() override {
        O = today() - 60;
        field("Alf", 3, O);
    }

    frmCuts& openCuts() {
        frmField& f = s.screens.isLoaded(frmField::kName) ? s.screens.get<frmField>() : select(1);
        test::trigger(f, "mnuCuts");
        EXPECT_TRUE(s.screens.isLoaded(frmCuts::kName));
        return s.screens.get<frmCuts>();
    }
    void enter(frmCuts& w, const QString& date, const QString& number) {
        typeInto(w, "txtCutAdd", date);
        typeInto(w, "txtCutNumber", number);
        click(w, "cmdOKCut");
    }
    std::vector<EventRecord> storedCuts() { return stored(1).lists.CutList.entries; }
    const FieldSummary& status() { return st().FieldSummaries[1]; }
    QString day(DayNumber d) { return QString::fromStdString(FormatDayLong(d)); }
};

TEST_F(CutsTest, OpensModalOverTheVisibleFieldOptionsWithTheCutsAndPredictions) {
    const std::vector<EventRecord> cuts{{O + 20, 1}, {O + 45, 2}};
    storeLists(1, nullptr, nullptr, &cuts);
    frmCuts& w = openCuts();
    frmField& f = s.screens.get<frmField>();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(f.isVisible()) << "the Field Options window stays in sight";
    EXPECT_EQ(QApplication::activeModalWidget(), &w) << "but takes no input meanwhile";
    EXPECT_EQ(w.windowTitle(),
              "Field=@Alfalfa.   ID=Alf.    QElmo Location: Hesper Flat.    Pelvane Ver 1.17");
    EXPECT_EQ(textOf(w, "StatusBar1_1"), "Field=@Alfalfa  ID=Alf ");
    EXPECT_EQ(textOf(w, "StatusBar1_2"), " Planted: 05-16-06");
    EXPECT_EQ(textOf(w, "StatusBar1_3"), " QElmo: Hesper Flat ");
    EXPECT_EQ(lines(w.ListCuts),
              (std::vector<std::string>{"06-05-06   ..........   # 1", "06-30-06   ..........   # 2"}));
    EXPECT_EQ(w.CutsAtOpen, cuts);
    EXPECT_EQ(w.txtCutAdd->alignment(), Qt::AlignCenter);
    for (QLineEdit* b : {w.txtIrrDate, w.txtIrrAmnt, w.txtCutDate}) EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(w.txtCutNumber->accessibleName(), "Cut Number:");
    EXPECT_EQ(w.cmdReturn->toolTip(), "Save updates & return");

    // The predictions of the field's status: its next cutting, and its irrigation in hundredths of an
    // inch rounded (the irrigation day is shown even when it has passed).
    ASSERT_NE(status().NextCutDay, 0);
    ASSERT_GE(status().IrrigationAmount, 1);
    EXPECT_EQ(textOf(w, "txtCutDate"), QString::fromStdString(FormatDayShort(status().NextCutDay)));
    EXPECT_EQ(textOf(w, "txtIrrDate"), QString::fromStdString(FormatDayShort(status().NextIrrigationDay)));
    EXPECT_EQ(
        textOf(w, "txtIrrAmnt"),
        QString::fromStdString(plainText(toInt32(status().IrrigationAmount / 0.254) / 100.0) + " inches"));
    test::screenshot(w, "frmCuts_english.png");

    // The close box keeps the Field Options window as it was, and opens no summary.
    w.close();
    EXPECT_FALSE(s.screens.isLoaded(frmCuts::kName));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(s.screens.isLoaded(frmFieldData::kName));

    st().EnglishUnits = false;
    frmCuts& metric = openCuts();
    EXPECT_EQ(textOf(metric, "txtIrrAmnt"),
              QString::fromStdString(signedText(status().IrrigationAmount) + " mm"));
    test::screenshot(metric, "frmCuts_metric.png");
}

TEST_F(CutsTest, CutsGoInDayOrderAndEachChangeRunsTheSeason) {
    frmCuts& w = openCuts();
    EXPECT_EQ(w.ListCuts->count(), 0);
    const DayNumber cutBefore = status().NextCutDay;
    enter(w, day(O + 40), "2");
    EXPECT_EQ(textOf(w, "txtCutAdd"), day(O + 40));
    EXPECT_EQ(QApplication::focusWidget(), w.txtCutAdd);
    EXPECT_EQ(storedCuts(), (std::vector<EventRecord>{{O + 40, 2}}));
    // A cutting starts the degree days again: the next one comes later.
    EXPECT_GT(status().NextCutDay, cutBefore);
    EXPECT_EQ(textOf(w, "txtCutDate"), QString::fromStdString(FormatDayShort(status().NextCutDay)));
    const auto days = stored(1).days;
    EXPECT_LT(days[40].CumGdd, 20.0f) << "the degree days count again from the cutting day";
    EXPECT_GT(days[39].CumGdd, 200.0f);

    enter(w, day(O + 10), "1");
    enter(w, day(O + 55), "3");
    EXPECT_EQ(storedCuts(), (std::vector<EventRecord>{{O + 10, 1}, {O + 40, 2}, {O + 55, 3}}));
    EXPECT_EQ(lines(w.ListCuts)[0], "05-26-06   ..........   # 1");

    // The number a day already has: no relist, no save. Another one replaces it.
    pickLine(w.ListCuts, 2);
    const auto before = s.folder.read("field1.dat");
    enter(w, day(O + 40), "2");
    EXPECT_EQ(s.folder.read("field1.dat"), before);
    EXPECT_TRUE(w.ListCuts->item(2)->isSelected());
    enter(w, day(O + 40), "4");
    EXPECT_EQ(storedCuts(), (std::vector<EventRecord>{{O + 10, 1}, {O + 40, 4}, {O + 55, 3}}));

    // Delete the picked line, after the question; the focus is not moved.
    pickLine(w.ListCuts, 1);
    s.messages.expect("Are you sure you wish to delete the CUTTING on:  6-25-2006?", "DELETE Confirmation",
                      Answer::No);
    click(w, "cmdDelete");
    EXPECT_EQ(storedCuts().size(), 3u);
    s.messages.expect("Are you sure you wish to delete the CUTTING on:  6-25-2006?", "DELETE Confirmation",
                      Answer::Yes);
    click(w, "cmdDelete");
    EXPECT_EQ(storedCuts(), (std::vector<EventRecord>{{O + 10, 1}, {O + 55, 3}}));
    EXPECT_EQ(QApplication::focusWidget(), w.cmdDelete);
    EXPECT_FALSE(st().DeletingCut);

    // A typed day the list does not hold.
    const auto kept = s.folder.read("field1.dat");
    typeInto(w, "txtCutAdd", day(O + 11));
    s.messages.expect("Are you sure you wish to delete the CUTTING on: " + FormatDayLong(O + 11) + "?",
                      "DELETE Confirmation", Answer::Yes);
    s.messages.expect("No matching date found", "Try again...");
    click(w, "cmdDelete");
    EXPECT_EQ(s.folder.read("field1.dat"), kept);
    EXPECT_TRUE(w.isVisible());

    // Deleting every cut leaves the list empty on the screen and in the file.
    for (int i = 0; i < 2; ++i) {
        pickLine(w.ListCuts, 0);
        s.messages.expectStartingWith(
            "Are you sure you wish to delete the CUTTING on: ", "DELETE Confirmation", Answer::Yes);
        click(w, "cmdDelete");
    }
    EXPECT_EQ(w.ListCuts->count(), 0);
    EXPECT_TRUE(storedCuts().empty());
}

TEST_F(CutsTest, CutDatesAfterTheGrowthOnsetAndNotInTheFuture) {
    frmCuts& w = openCuts();
    const auto before = s.folder.read("field1.dat");
    const std::string afterOnset = "Use a Date after 05-16-06.  Only data after growth onset can be used.";
    s.messages.expect(afterOnset);
    enter(w, day(O), "1");
    EXPECT_EQ(QApplication::focusWidget(), w.txtCutAdd);
    s.messages.expect("Use a Date before 07-16-06.  Can't count on future weather or work...");
    enter(w, "7/16/2006", "1");
    s.messages.expect("February only has 28 days.", "Date input error");
    s.messages.expect(afterOnset);
    enter(w, "2/29/2006", "1");
    s.messages.expect(afterOnset);
    typeInto(w, "txtCutAdd", day(O));
    click(w, "cmdDelete");
    EXPECT_EQ(s.folder.read("field1.dat"), before);

    // No depletion-reset or dried-out test here: the field has dried out, and its onset + 1 and today pass.
    ASSERT_GT(st().DriedOutDay[1], 0);
    st().DepletionResetDays[1] = O + 30;
    enter(w, day(O + 1), "1");
    enter(w, "7/15/2006", "2");
    EXPECT_EQ(storedCuts(), (std::vector<EventRecord>{{O + 1, 1}, {today(), 2}}));
}

TEST_F(CutsTest, CutNumbersMustBePositiveWholeNumbersOf16Bits) {
    frmCuts& w = openCuts();
    const auto before = s.folder.read("field1.dat");
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"x", "Please enter a number value for your cut number"},
        {"", "Please enter a number value for your cut number"},
        {"2.5", "Please enter a whole number for your cut number"},
        {"0", "Please enter a positive whole number for your cut number"},
        {"-1", "Please enter a positive whole number for your cut number"},
        {"40000", "Please enter a positive whole number for your cut number"},
    };
    for (const Case& c : cases) {
        s.messages.expect(c.message, "Input Error");
        enter(w, day(O + 5), c.text);
        EXPECT_EQ(QApplication::focusWidget(), w.txtCutNumber) << c.text;
    }
    EXPECT_EQ(s.folder.read("field1.dat"), before);
    enter(w, day(O + 5), "32767");
    EXPECT_EQ(storedCuts(), (std::vector<EventRecord>{{O + 5, 32767}}));
}

TEST_F(CutsTest, CancelPutsTheListBackAsItWasAtTheOpening) {
    const std::vector<EventRecord> cuts{{O + 20, 1}, {O + 45, 2}};
    storeLists(1, nullptr, nullptr, &cuts);
    frmField& f = select(1);
    test::trigger(f, "mnuCuts");
    auto& w = s.screens.get<frmCuts>();
    const auto fileAtOpen = s.folder.read("field1.dat");
    const auto statAtOpen = s.folder.read("stat.dat");
    enter(w, day(O + 10), "1");
    enter(w, day(O + 45), "3");
    pickLine(w.ListCuts, 1);
    s.messages.expectStartingWith("Are you sure you wish to delete the CUTTING on: ", "DELETE Confirmation",
                                  Answer::Yes);
    click(w, "cmdDelete");
    ASSERT_EQ(storedCuts(), (std::vector<EventRecord>{{O + 10, 1}, {O + 45, 3}}));

    click(w, "cmdCancel");
    EXPECT_FALSE(s.screens.isLoaded(frmCuts::kName));
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(s.screens.isLoaded(frmFieldData::kName));
    EXPECT_EQ(storedCuts(), cuts);
    // The season run on the list of the opening gives its very file (and left-over bytes after it).
    const auto fileAfter = s.folder.read("field1.dat");
    ASSERT_GE(fileAfter.size(), fileAtOpen.size());
    EXPECT_EQ(
        std::vector<std::uint8_t>(fileAfter.begin(), fileAfter.begin() + std::ptrdiff_t(fileAtOpen.size())),
        fileAtOpen);
    EXPECT_EQ(s.folder.read("stat.dat"), statAtOpen);

    // An empty list at the opening is empty again; the close box keeps the changes.
    const std::vector<EventRecord> none;
    storeLists(1, nullptr, nullptr, &none);
    test::trigger(f, "mnuCuts");
    enter(s.screens.get<frmCuts>(), day(O + 10), "1");
    click(s.screens.get<frmCuts>(), "cmdCancel");
    EXPECT_TRUE(storedCuts().empty());
    test::trigger(f, "mnuCuts");
    enter(s.screens.get<frmCuts>(), day(O + 12), "1");
    s.screens.get<frmCuts>().close();
    EXPECT_EQ(storedCuts(), (std::vector<EventRecord>{{O + 12, 1}}));
}

TEST_F(CutsTest, ALongListOpensAndCancelRestoresAllOfIt) {
    std::vector<EventRecord> many;
    for (int i = 0; i < 130; ++i) many.push_back({O - 300 + 2 * i, std::int16_t(1 + i % 5)});
    storeLists(1, nullptr, nullptr, &many);
    frmCuts& w = openCuts();
    EXPECT_EQ(w.ListCuts->count(), 130);
    enter(w, day(O + 10), "1");
    EXPECT_EQ(storedCuts().size(), 131u);
    click(w, "cmdCancel");
    EXPECT_EQ(storedCuts(), many);
}

TEST_F(CutsTest, APendingDepletionResetComesThroughASaveUnchanged) {
    select(1);
    s.screens.unload(frmField::kName);
    // A wet reset day, well below the MAD, so that the run goes on from R.
    const DayNumber R = O + 5;
    auto bytes = s.folder.read("field1.dat");
    const auto layout = FieldLayout::parse(bytes, FieldKind::Hay);
    ASSERT_TRUE(layout);
    const std::size_t recordR = std::size_t(layout->daysOffset()) + 18 * std::size_t(R - O);
    codec::putF32(bytes, recordR, 180.5f);
    s.folder.write("field1.dat", bytes);
    st().DepletionResetDays[1] = R;
    const Stored before = stored(1);

    frmCuts& w = openCuts();
    enter(w, day(R + 2), "1");
    const Stored after = stored(1);
    EXPECT_EQ(after.lists.CutList.entries, (std::vector<EventRecord>{{R + 2, 1}}));
    EXPECT_TRUE(std::equal(before.bytes.begin() + std::ptrdiff_t(layout->daysOffset()),
                           before.bytes.begin() + std::ptrdiff_t(recordR + 18),
                           after.bytes.begin() + std::ptrdiff_t(layout->daysOffset())))
        << "every record up to the reset day";
    ASSERT_GT(after.days.size(), std::size_t(R - O) + 2);
    EXPECT_EQ(after.days[std::size_t(R - O)].SoilWater, 180.5f);
    EXPECT_LT(after.days[std::size_t(R - O) + 2].CumGdd, after.days[std::size_t(R - O) + 1].CumGdd)
        << "the run from R took the cut";
}

TEST_F(CutsTest, ReturnOpensTheSummaryAndClosingFieldOptionsClosesTheWindow) {
    frmCuts& w = openCuts();
    enter(w, day(O + 10), "1");
    click(w, "cmdReturn");
    EXPECT_FALSE(s.screens.isLoaded(frmCuts::kName));
    EXPECT_TRUE(s.screens.get<frmField>().isVisible());
    ASSERT_TRUE(s.screens.isLoaded(frmFieldData::kName));
    EXPECT_TRUE(s.screens.get<frmFieldData>().isVisible());
    EXPECT_EQ(storedCuts(), (std::vector<EventRecord>{{O + 10, 1}}));

    s.screens.unload(frmFieldData::kName);
    frmCuts& again = openCuts();
    enter(again, day(O + 12), "2");
    s.screens.unload(frmField::kName);
    EXPECT_FALSE(s.screens.isLoaded(frmCuts::kName));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(storedCuts(), (std::vector<EventRecord>{{O + 10, 1}, {O + 12, 2}}));
}

}  // namespace
}  // namespace pelvane
