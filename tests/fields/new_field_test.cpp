#include "fields/new_field.h"

#include <gtest/gtest.h>

#include "core/state.h"
#include "core/station_file.h"

namespace pelvane {
namespace {

TEST(NewField, DepthsAsTheFormShowsThem) {
    EXPECT_EQ(depthText(1.2192f, true), "48.0");
    EXPECT_EQ(depthText(1.2192f, false), "1219");
    EXPECT_EQ(depthText(0.6096f, true), "24.0");
    EXPECT_EQ(depthText(0.15f, true), "05.9");
    EXPECT_EQ(depthText(0.05f, false), "050");
    EXPECT_EQ(depthText(1.2192f, true) + depthSuffix(true), "48.0 in.");
    EXPECT_EQ(depthUnitLabel(false), "(in millimeters)");
    EXPECT_EQ(typedDepthToMetres(24, true), 0.6096f);
    EXPECT_EQ(typedDepthToMetres(1219, false), 1.219f);
}

TEST(NewField, BoxChecksAtTheirBounds) {
    const std::string percent = "Please enter a value between 1 and 100!";
    struct Case {
        std::optional<BoxMessage> (*check)(std::string_view);
        const char* text;
        std::string refused;  // empty: accepted
    } cases[] = {
        {checkPercentBox, "1", ""},
        {checkPercentBox, "100", ""},
        {checkPercentBox, "0.99", percent},
        {checkPercentBox, "100.01", percent},
        {checkPercentBox, "", percent},
        {checkPercentBox, "5%", percent},
        {checkDryingDays, "1", ""},
        {checkDryingDays, "2.5", ""},
        {checkDryingDays, "", "Please enter a positive integer"},
        {checkDryingDays, "101", "Please enter a positive integer between 1 and 100"},
        {checkDryingDays, "-3", "Please enter a positive integer between 1 and 100"},
    };
    for (const Case& c : cases) {
        auto m = c.check(c.text);
        EXPECT_EQ(m ? m->text : "", c.refused) << c.text;
        if (m) {
            EXPECT_EQ(m->title, "Input Error");
        }
    }
    // The hay rooting depth: 1 to 100 inches in both unit systems.
    for (auto [text, english, ok] : {std::tuple{"1", true, true},
                                     {"100", true, true},
                                     {"0.9", true, false},
                                     {"25.4", false, true},
                                     {"2540", false, true},
                                     {"25.3", false, false},
                                     {"2540.1", false, false},
                                     {"1219", false, true},
                                     {"1219", true, false}}) {
        auto m = checkHayRootDepth(text, english);
        EXPECT_EQ(!m, ok) << text << (english ? " in" : " mm");
        if (m) {
            EXPECT_EQ(*m, (BoxMessage{"Please enter a positive value", "Input Error"}));
        }
    }
}

TEST(NewField, StationsOffLineAndTheirNumbers) {
    for (int p = 1; p <= 33; ++p) EXPECT_EQ(isOfflineFieldStation(p), p == 18 || p == 19 || p == 26) << p;
    EXPECT_EQ(stationNumberText(9), "09");
    EXPECT_EQ(stationNumberText(12), "12");
}

TEST(NewField, AFieldIdIsInUseWhateverItsCaseAndBlanks) {
    ProgramState st;
    st.FieldSummaries[1].FieldId = codec::FixedText<10>::of("abc");
    st.FieldSummaries[2].FieldId = codec::FixedText<10>::of("été");
    st.FieldSummaries[3].FieldId = codec::FixedText<10>::of("later");
    st.CurrentField = 3;  // the new slot: slots 1 and 2 are looked at
    for (const char* same : {"abc", " ABC ", "Abc", "ÉTÉ"}) EXPECT_TRUE(fieldIdInUse(st, same)) << same;
    for (const char* other : {"abcd", "later", "a bc", ""}) EXPECT_FALSE(fieldIdInUse(st, other)) << other;
}

TEST(NewField, WhatLooksLikeADate) {
    for (const char* yes : {"7/15/2006", "07/15/2006", "7-4-06", "2.29.2004", " 12/31/1899 ", "1/1/0001"})
        EXPECT_TRUE(looksLikeDate(yes)) << yes;
    for (const char* no : {"", "7/32/2006", "2/29/2006", "13/1/2006", "7/15", "7/15/206", "7/15-2006",
                           "7//2006", "July 4, 2006", "7/15/2006x", "0/1/2006", "7/0/2006"})
        EXPECT_FALSE(looksLikeDate(no)) << no;
}

TEST(NewField, ASmallerRootingDepthIsAlwaysComparedWithTheCropsOwn) {
    using O = NewRootDepth::Outcome;
    const float crop = 0.6096f;
    struct Case {
        const char* typed;
        bool english;
        O outcome;
        float metres;
    } cases[] = {
        {"24", true, O::Take, 0.6096f},
        {"12", true, O::Take, 0.3048f},
        {"24.1", true, O::TooDeep, crop},
        {"0", true, O::KeepDefault, crop},
        {"", true, O::KeepDefault, crop},
        {"-5", true, O::KeepDefault, crop},
        {"deep", true, O::KeepDefault, crop},
        {"600", false, O::Take, 0.6f},
        {"610", false, O::TooDeep, crop},
        {"1e-50", true, O::KeepDefault, crop},  // no depth in 32 bits: never a root zone of 0
    };
    for (const Case& c : cases) {
        NewRootDepth r = newMaxRootDepth(c.typed, c.english, crop);
        EXPECT_EQ(r.outcome, c.outcome) << c.typed;
        EXPECT_EQ(r.metres, c.metres) << c.typed;
    }
}

TEST(NewField, HeadersTakeTheEntriesRoundedHalfToEven) {
    NewFieldEntries e;
    e.startDay = 732800;
    e.stationNumber = "09";
    e.fieldId = " North forty acres";
    e.efficiency = "82.5";
    e.mad = "51.5";
    e.criticalMad = "70.5";
    e.rootDepth = "36";
    e.dryingDays = "2.5";

    FieldHeader h;
    h.MaxRootDepth = 1.5f;
    fillOrdinaryHeader(h, e);
    EXPECT_EQ(h.PlantingDay, 732800);
    EXPECT_EQ(h.StationNumber.text(), "09");
    EXPECT_EQ(h.FieldId.text(), " North for");
    EXPECT_EQ(h.Efficiency, 0.825f);
    EXPECT_EQ(h.Mad, 52);
    EXPECT_EQ(h.MaxRootDepth, 1.5f) << "set apart, from the new rooting depth";

    HayFieldHeader hay;
    e.mad = "50.5";
    fillHayHeader(hay, e, true);
    EXPECT_EQ(hay.GrowthOnsetDay, 732800);
    EXPECT_EQ(hay.Mad, 50);
    EXPECT_EQ(hay.CriticalMad, 70);
    EXPECT_EQ(hay.RootDepth, 0.9144f);
    EXPECT_EQ(hay.FieldDryingDays, 2);
    e.rootDepth = "914.4";
    fillHayHeader(hay, e, false);
    EXPECT_EQ(hay.RootDepth, 0.9144f);
}

}  // namespace
}  // namespace pelvane
