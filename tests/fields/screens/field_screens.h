#pragma once
// What the field screen tests share: a data folder with a small crop list and the distributed station
// file, the program started on it, weather on file up to yesterday, fields made in code, and a pick
// from a drop-down list as a person makes it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/calendar.h"
#include "core/crop_list.h"
#include "core/field_file.h"
#include "core/screens/all_forms.h"
#include "core/startup.h"
#include "core/station_file.h"
#include "core/weather_check.h"
#include "fields/screens/frmField.h"
#include "fields/screens/frmLoadField.h"
#include "support/qt/ui.h"

namespace pelvane::test {

// A window of a later part of the program that a test only needs to exist by its name (a scripted
// modal showing runs only for a window the program knows).
template <std::size_t N>
struct WindowName {
    char text[N];
    constexpr WindowName(const char (&s)[N]) { std::copy_n(s, N, text); }
};
template <WindowName Name>
class EmptyForm : public Form {
public:
    static constexpr const char* kName = Name.text;
    explicit EmptyForm(Context& c) : Form(c, kName) {}
};

// A file of the distributed data in the source tree.
inline std::string distributedFile(const char* name) {
    auto path = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "data" / name;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Crop 1 roots to 0.6096 m (24 in), crop 2 to 1.2 m, crop 3 is a hay crop rooting to 1.2192 m (48 in).
inline const char* kTestCrops =
    "3\r\n"
    "\"Field "
    "corn\",10.0,30.0,0.15,0.6096,1396.3,0.92694,-0.11544,0.03001,-0.06642,-0.03584,0.01409,489,157\r\n"
    "\"Potatoes\",7.0,30.0,0.20,1.2,1785.3,0.89758,-0.16416,0.03783,-0.11390,-0.02434,0.01457,601,172\r\n"
    "\"@Alfalfa\",5.0,30.0,1.2192,0.022383,0.7937,0.002504,0.8269,0.003421,0.0000,0.7803,0.914,0.797,0.953,"
    "0.226,0.226,0.226,579,205,7\r\n";

inline void pickText(QWidget& window, const char* name, const QString& text);

// The windows of the program on a data folder that start-up has set up, on 15 July 2006.
class FieldScreenTest : public ::testing::Test {
protected:
    FieldScreenTest() {
        registerAllForms(s.screens);
        s.folder.write("crop.dat", std::string(kTestCrops));
        s.folder.write("weathdef.dat", distributedFile("weathdef.dat"));
        s.ctx.state.DefaultDataFolder = s.folder.withSeparator();
        s.screens.showModeless("frmPelvane");  // start-up
        EXPECT_TRUE(s.screens.isLoaded("frmPelvane"));
    }

    // The Field Options window, opened from the main menu.
    frmField& fieldOptions() {
        click(*s.screens.loadedForm("frmPelvane"), "cmdfields");
        return s.screens.get<frmField>();
    }

    // Field Options, Add New Field, the crop and the soil format picked by their texts, OK: the new
    // field's form.
    frmLoadField& newFieldForm(const QString& crop, const QString& soilFormat) {
        frmField& f = s.screens.isLoaded(frmField::kName) ? s.screens.get<frmField>() : fieldOptions();
        trigger(f, "mnuNew");
        pickText(f, "comboCrops", crop);
        pickText(f, "Combo_Soils", soilFormat);
        click(f, "cmd_OK");
        return s.screens.get<frmLoadField>();
    }

    ProgramState& st() { return s.ctx.state; }
    DayNumber today() const { return s.ctx.state.Today; }

    // Default weather on file for a station from 1 January of firstYear to yesterday.
    void weatherThroughYesterday(const std::string& station, int firstYear = 2006) {
        auto& state = st();
        const std::string keep = state.StationNumber;
        state.StationNumber = station;
        ASSERT_TRUE(LoadDefaultWeatherBlock(s.ctx, DefaultWeatherBlock(station)));
        state.FillStartDay = MakeDayNumber(1, 1, firstYear);
        state.FillEndDay = today() - 1;
        ASSERT_TRUE(WriteDefaultWeather(s.ctx));
        state.StationNumber = keep;
    }

    // A field made in code in the next slot, as the set-up would leave it: an ordinary crop of the test
    // list (1 or 2) or the hay crop (3), two fixed zones of 0.3048 m, 167 mm/m capacity, content 150.
    int addField(const std::string& id, int crop, DayNumber start, const std::string& station = "07") {
        auto& state = st();
        state.CurrentField = static_cast<std::int16_t>(state.FieldCount + 1);
        EXPECT_TRUE(LoadCropParameters(s.ctx, static_cast<std::int16_t>(crop)));
        state.VariableLayers = false;
        auto fill = [&](auto& h) {
            h.FieldId = codec::FixedText<10>::of(id);
            h.StationNumber = codec::FixedText<2>::of(station);
            h.LastCapacityLayer = h.LastContentLayer = 1;
            h.CapacityInterval = h.ContentInterval = 0.3048f;
            h.Mad = 50;
            h.Efficiency = 0.75f;
        };
        if (state.IsHayField) {
            fill(state.CurrentHayHeader);
            state.CurrentHayHeader.GrowthOnsetDay = start;
            state.CurrentHayHeader.CriticalMad = 70;
        } else {
            fill(state.CurrentFieldHeader);
            state.CurrentFieldHeader.PlantingDay = start;
        }
        SoilProfile soil{{167, 167}, {150, 150}, {}};
        EXPECT_TRUE(CreateFieldFile(s.ctx, soil, FieldCreation::NewField));
        const int slot = state.CurrentField;
        state.CurrentField = 0;
        return slot;
    }

    template <class T>
    T& open() {
        s.screens.showModeless(T::kName);
        return s.screens.get<T>();
    }

    ScreenContext s;
};

// A picture of the window as a person sees it, once its layouts have caught up.
inline void screenshot(QWidget& window, const std::string& fileName) {
    QApplication::processEvents();
    saveScreenshot(window, fileName);
}

// Picks entry index of a drop-down list as a person does: the focus moves to the list (the box it
// leaves is checked first, as for a click) and the entry is chosen.
inline void pick(QWidget& window, const char* name, int index) {
    auto* list = control<QComboBox>(window, name);
    if (!list) return;
    if (auto* form = qobject_cast<Form*>(&window); form && !form->validateFocusedBox()) return;
    list->setFocus(Qt::MouseFocusReason);
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// Picks the entry whose text is given.
inline void pickText(QWidget& window, const char* name, const QString& text) {
    auto* list = control<QComboBox>(window, name);
    if (!list) return;
    const int index = list->findText(text);
    if (index < 0) ADD_FAILURE() << "No entry " << text.toStdString() << " in " << name;
    pick(window, name, index);
}

}  // namespace pelvane::test
