#pragma once
// What the tests of the two entry windows share: a field selected on the Field Options window, its
// lists stored before it is opened, and the field file read back without touching the program's state.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "core/field_file.h"
#include "fields/screens/field_screens.h"
#include "fields/screens/frmField.h"

namespace pelvane::test {

class EntryScreenTest : public FieldScreenTest {
protected:
    // What a field file holds, read from its start day.
    struct Stored {
        std::vector<std::uint8_t> bytes;
        SoilProfile soil;
        std::vector<DailyRecord> days;
        FieldLists lists;
    };

    // A field of crop (1 corn, 3 alfalfa) started on start, weather on file from 1 January to yesterday.
    int field(const std::string& id, int crop, DayNumber start) {
        if (!weatherWritten) weatherThroughYesterday("07");
        weatherWritten = true;
        return addField(id, crop, start);
    }

    // Stores lists in a field's file, as earlier entries would have left them (the list whose pointer
    // is null stays as stored).
    void storeLists(int slot, const std::vector<EventRecord>* rain,
                    const std::vector<EventRecord>* irrigation,
                    const std::vector<EventRecord>* cuts = nullptr) {
        Context other(s.messages, s.screens, s.clock);
        other.state.DataFolder = st().DataFolder;
        auto file = OpenFieldFile(other, slot);
        ASSERT_TRUE(file);
        FieldLists lists;
        if (rain) lists.RainList.replaceWith(*rain);
        if (irrigation) lists.IrrigationList.replaceWith(*irrigation);
        if (cuts) lists.CutList.replaceWith(*cuts);
        const bool hay = st().FieldSummaries[slot].CropName.bytes[0] == '@';
        ASSERT_TRUE(WriteEntryLists(other, *file, hay ? FieldKind::Hay : FieldKind::Ordinary, lists));
        ASSERT_TRUE(file->close());
    }

    // The field file as it is now, read through a context of its own.
    Stored stored(int slot) {
        Stored out;
        Context other(s.messages, s.screens, s.clock);
        other.state.DataFolder = st().DataFolder;
        out.bytes = s.folder.read("field" + std::to_string(slot) + ".dat");
        auto file = OpenFieldFile(other, slot);
        EXPECT_TRUE(file);
        if (!file) return out;
        DayNumber day = 0;
        const bool hay = st().FieldSummaries[slot].CropName.bytes[0] == '@';
        const bool read =
            hay ? ReadHayFieldFile(other, *file, day, out.soil, out.days, out.lists, {true, true})
                : ReadFieldFile(other, *file, day, out.soil, out.days, out.lists, {true, true});
        EXPECT_TRUE(read);
        file->discard();
        return out;
    }

    // Opens Field Options and selects the field of slot through its list.
    frmField& select(int slot) {
        frmField& f = fieldOptions();
        trigger(f, "mnuSelect");
        pick(f, "ComboField", slot - 1);
        EXPECT_EQ(st().CurrentField, slot);
        return f;
    }

    static std::vector<std::string> lines(QListWidget* list) {
        std::vector<std::string> out;
        for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
        return out;
    }

    // Picks line row of a list as a person does, by clicking it.
    static void pickLine(QListWidget* list, int row) {
        QApplication::processEvents();
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }

    bool weatherWritten = false;
};

}  // namespace pelvane::test
