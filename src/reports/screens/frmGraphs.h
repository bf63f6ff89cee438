#pragma once
// The field tiles: frmGraphs ("Field Graphs"), a parent of child windows, shows one set of the
// FieldTiles records at a time as frmFieldGraph tiles, each with its water-left bar, MAD, depletion and
// alarm colour. Its menus sort the records and page through the sets; a tile's "Select Field" makes its
// field the selected field of Field Options.
//
// The tiles are made in the order of tileCreationOrder and stand row by row in the grid of a full set
// (tileGridColumns of FieldsPerSet), whose cells share out the whole area and follow the window's size;
// a tile lays out its controls in its cell, with its lettering smaller (down to 8 points) only where
// the cell is narrower than the design sizes need.
//
// Menu entries (QAction object names): menu m_sort: m_plant, m_crop, m_Field, m_irr; m_prior12,
// m_next12, m_exit. Tile k of the set (TileWindows[k], object name frmFieldGraph_k) holds Shape_depl,
// lbl_MAD, lbl_depl, lbl_WaterContent, PBar, lbl_amount_0, lbl_k (hidden) and cmd_Select.

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <string>
#include <vector>

#include "core/field_tile.h"
#include "platform/qt/form.h"
#include "platform/qt/shape.h"

class QMdiSubWindow;

namespace pelvane {

class frmGraphs;

class frmFieldGraph : public QWidget {
    Q_OBJECT
public:
    frmFieldGraph(frmGraphs& owner, int position, const FieldTile& tile);

    void cmd_Select_Click();
    // The lettering with the figures at points (9 as designed), the rest in proportion, none below 8.
    void setLettering(double points);
    // The largest lettering, from 9 points down to 8, with which the tile's minimum width is at most
    // width; the tile is left lettered so.
    double letteringFor(int width);

    Shape* Shape_depl;
    QLabel* lbl_MAD;
    QLabel* lbl_depl;
    QLabel* lbl_WaterContent;
    QProgressBar* PBar;
    QLabel* lbl_amount_0;
    QLabel* lbl_k;
    QPushButton* cmd_Select;

private:
    frmGraphs& owner;
};

// The tiles' area: it lays the tiles out again whenever its size changes.
class TileArea : public QMdiArea {
    Q_OBJECT
public:
    using QMdiArea::QMdiArea;
signals:
    void resized();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

class frmGraphs : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmGraphs";
    explicit frmGraphs(Context& ctx);

    // Builds the first set.
    void Form_Load() override;
    // Closes the tiles and shows Field Options (during shut-down nothing is shown).
    void Form_Unload(bool& cancel) override;

    // Makes the tiles of the set FirstFieldShown..LastFieldShown in their order and lays them out.
    void buildSet();
    // Closes the tiles of the set on show.
    void UnloadFieldTiles();
    // Stands the tiles of the set in their grid over the whole area.
    void arrangeTiles();

    void sortBy(const char* key);
    void m_next12_Click();
    void m_prior12_Click();
    void m_exit_Click();
    // A tile's "Select Field": the field of slot becomes the selected field of Field Options.
    void selectField(int slot);

    QMenuBar* menuBar;
    QAction* m_plant;
    QAction* m_crop;
    QAction* m_Field;
    QAction* m_irr;
    QAction* m_prior12;
    QAction* m_next12;
    QAction* m_exit;
    TileArea* mdiArea;

    // The tiles of the set, by position 1..n (element 0 unused); a tile the user closed is null.
    std::vector<QPointer<frmFieldGraph>> TileWindows;
    // The positions in the order their tiles were made.
    std::vector<int> creationOrder;
    int TileRecordCount = 0;

private:
    std::vector<QPointer<QMdiSubWindow>> frames;  // by position, like TileWindows
};

}  // namespace pelvane
