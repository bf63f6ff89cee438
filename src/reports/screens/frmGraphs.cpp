#include "reports/screens/frmGraphs.h"

#include <QGridLayout>
#include <QMdiSubWindow>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "core/numeric.h"
#include "fields/screens/frmField.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/widgets.h"
#include "reports/field_tiles.h"

namespace pelvane {
namespace {

const QColor kTileGround(255, 255, 192);
const QColor kDepletionGround(192, 255, 192);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);

void setColours(QWidget* w, const QColor& ground, std::optional<QColor> text = std::nullopt) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ground);
    if (text) p.setColor(QPalette::WindowText, *text);
    w->setPalette(p);
}

}  // namespace

// --- A tile ----------------------------------------------------------------------------------------

frmFieldGraph::frmFieldGraph(frmGraphs& o, int position, const FieldTile& tile) : QWidget(nullptr), owner(o) {
    setObjectName("frmFieldGraph_" + QString::number(position));
    const TileTexts t = tileTexts(tile);
    setWindowTitle(qs(t.caption));
    setAutoFillBackground(true);

    // The figures on their rectangle at the left, the water left at the right, the button below; laid
    // out so that a tile takes the size its set's grid gives it, down to what its lettering needs.
    Shape_depl = new Shape(this);
    Shape_depl->setObjectName("Shape_depl");
    lbl_MAD = namedLabel(Shape_depl, "lbl_MAD", qs(t.mad));
    lbl_depl = namedLabel(Shape_depl, "lbl_depl", qs(t.depletion));
    auto* figuresBox = new QVBoxLayout(Shape_depl);
    figuresBox->setContentsMargins(6, 2, 6, 2);
    figuresBox->setSpacing(1);
    for (QLabel* l : {lbl_MAD, lbl_depl}) {
        l->setAutoFillBackground(true);
        figuresBox->addWidget(l);
    }

    lbl_WaterContent = namedLabel(this, "lbl_WaterContent", qs(t.water));
    lbl_WaterContent->setAlignment(Qt::AlignCenter);
    setColours(lbl_WaterContent, kTileGround, QColor(0, 0, 255));

    PBar = new QProgressBar(this);
    PBar->setObjectName("PBar");
    PBar->setRange(0, 100);
    PBar->setValue(t.bar);
    PBar->setTextVisible(false);
    PBar->setFixedHeight(19);
    PBar->setMinimumWidth(60);
    PBar->setAccessibleName("Water Content");

    lbl_amount_0 = namedLabel(this, "lbl_amount_0", " Water Content");
    lbl_amount_0->setAlignment(Qt::AlignCenter);
    lbl_amount_0->setAutoFillBackground(true);
    setColours(lbl_amount_0, kTileGround, QColor(0, 0, 128));
    auto* water = new QVBoxLayout;
    water->setSpacing(1);
    water->addWidget(lbl_WaterContent);
    water->addWidget(PBar);
    water->addWidget(lbl_amount_0, 0, Qt::AlignHCenter);

    lbl_k = namedLabel(this, "lbl_k", qs(t.fieldNumber));
    lbl_k->hide();

    cmd_Select = new QPushButton("Select Field", this);
    cmd_Select->setObjectName("cmd_Select");
    cmd_Select->setFont(fontOf("MS Sans Serif", 8.25, true));
    cmd_Select->setMinimumSize(twips(0, 0, 1155, 315).size());
    cmd_Select->setStyleSheet(
        "QPushButton#cmd_Select { background: rgb(255, 192, 192); border: 1px solid rgb(120, 80, 80);"
        " padding: 0 6px; }");
    connect(cmd_Select, &QPushButton::clicked, this, &frmFieldGraph::cmd_Select_Click);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->addWidget(Shape_depl, 1, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addLayout(water, 1, 1);
    grid->addWidget(cmd_Select, 3, 0, Qt::AlignLeft);
    // Room beyond what the lettering needs goes round the figures and the button, and to the bar.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
    setLettering(9);

    // The alarm colour takes the tile's ground and the ground of its depletion figures.
    QColor ground = kTileGround, depletion = kDepletionGround;
    if (t.alarm == TileAlarm::Red) ground = depletion = kRed;
    if (t.alarm == TileAlarm::Yellow) ground = depletion = kYellow;
    setColours(this, ground);
    Shape_depl->setFill(depletion);
    // Teal figures cannot be read on red: there they are white.
    const QColor figures = t.alarm == TileAlarm::Red ? QColor(Qt::white) : QColor(0, 128, 128);
    for (QLabel* l : {lbl_MAD, lbl_depl}) setColours(l, depletion, figures);
}

void frmFieldGraph::setLettering(double points) {
    const double scale = points / 9;
    for (QLabel* l : {lbl_MAD, lbl_depl}) l->setFont(fontOf("Arial", points, true));
    lbl_WaterContent->setFont(fontOf("Arial", std::max(8.0, 11.25 * scale), true));
    lbl_amount_0->setFont(fontOf("Arial", std::max(8.0, 8.25 * scale), false, true));
    // The figures' rectangle takes its new size hint at once, so the tile's minimum is up to date.
    Shape_depl->updateGeometry();
}

double frmFieldGraph::letteringFor(int width) {
    double points = 9;
    for (setLettering(points); points > 8 && layout()->minimumSize().width() > width; setLettering(points))
        points -= 0.25;
    return points;
}

void frmFieldGraph::cmd_Select_Click() {
    owner.selectField(lbl_k->text().toInt());
}

// --- The tiles' area -------------------------------------------------------------------------------

void TileArea::resizeEvent(QResizeEvent* event) {
    QMdiArea::resizeEvent(event);
    // The field's picture behind the tiles, covering the area without distortion.
    static const QPixmap picture(":/pelvane/pictures/field_background.png");
    if (!picture.isNull() && !viewport()->size().isEmpty())
        setBackground(QBrush(
            picture.scaled(viewport()->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
    emit resized();
}

// --- The window ------------------------------------------------------------------------------------

frmGraphs::frmGraphs(Context& c) : Form(c, kName) {
    setWindowTitle("Field Graphs");

    menuBar = new QMenuBar(this);
    menuBar->setObjectName("menuBar");
    menuBar->setNativeMenuBar(false);
    QMenu* sort = namedMenu(menuBar, "m_sort", "Sort Order  ");
    m_plant = namedAction(sort, "m_plant", "Sort by Planting Date");
    m_crop = namedAction(sort, "m_crop", "Sort by Crop Name");
    m_Field = namedAction(sort, "m_Field", "Sort by Field Name");
    m_irr = namedAction(sort, "m_irr", "Sort by Next Irr. Date");
    m_prior12 = namedAction(menuBar, "m_prior12", "Prior Field Set");
    m_next12 = namedAction(menuBar, "m_next12", "Next Field Set");
    m_exit = namedAction(menuBar, "m_exit", "<-GO BACK");

    mdiArea = new TileArea(this);
    mdiArea->setObjectName("mdiArea");
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->setMenuBar(menuBar);
    outer->addWidget(mdiArea, 1);
    resize(1120, 720);

    connect(mdiArea, &TileArea::resized, this, &frmGraphs::arrangeTiles);
    connect(m_plant, &QAction::triggered, this, [this] { sortBy("Date"); });
    connect(m_crop, &QAction::triggered, this, [this] { sortBy("Crop"); });
    connect(m_Field, &QAction::triggered, this, [this] { sortBy("Field"); });
    connect(m_irr, &QAction::triggered, this, [this] { sortBy("IrrDate"); });
    connect(m_prior12, &QAction::triggered, this, &frmGraphs::m_prior12_Click);
    connect(m_next12, &QAction::triggered, this, &frmGraphs::m_next12_Click);
    connect(m_exit, &QAction::triggered, this, &frmGraphs::m_exit_Click);
}

void frmGraphs::Form_Load() {
    // Restored, or where no window manager maximises it, the window still fits a small screen.
    if (QScreen* where = screen()) resize(size().boundedTo(where->availableGeometry().size()));
    setWindowState(windowState() | Qt::WindowMaximized);
    buildSet();
}

void frmGraphs::Form_Unload(bool&) {
    UnloadFieldTiles();
    // During shut-down the screens show nothing, so the program can end.
    screens().showModeless(frmField::kName);
}

void frmGraphs::buildSet() {
    const auto& st = ctx.state;
    TileRecordCount = std::max(static_cast<int>(st.FieldTiles.size()) - 1, 0);
    const int first = std::max<int>(st.FirstFieldShown, 1);
    const int last = std::min<int>(st.LastFieldShown, TileRecordCount);
    const int n = std::max(last - first + 1, 0);
    TileWindows.assign(std::size_t(n) + 1, nullptr);
    frames.assign(std::size_t(n) + 1, nullptr);
    creationOrder = tileCreationOrder(n);
    for (int position : creationOrder) {
        auto* tile = new frmFieldGraph(*this, position, st.FieldTiles[std::size_t(first + position - 1)]);
        // No minimising or maximising: a tile keeps its place in the grid, and its caption the room.
        QMdiSubWindow* frame = mdiArea->addSubWindow(
            tile, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->setWindowIcon(QIcon(":/pelvane/icons/16/org.pelvane.Pelvane.png"));
        frame->setObjectName("frame_" + QString::number(position));
        TileWindows[std::size_t(position)] = tile;
        frames[std::size_t(position)] = frame;
        frame->show();
    }
    arrangeTiles();
}

void frmGraphs::UnloadFieldTiles() {
    for (auto& frame : frames) {
        if (!frame) continue;
        // Later: the tile whose button asked for this may still be in its click.
        frame->hide();
        mdiArea->removeSubWindow(frame);
        frame->deleteLater();
    }
    frames.clear();
    TileWindows.clear();
}

void frmGraphs::arrangeTiles() {
    const int n = static_cast<int>(frames.size()) - 1;
    if (n < 1) return;
    // Every set stands in the grid of a full set, whose cells share the area out: the tiles keep one
    // size from set to set, and a set of fewer tiles fills the first cells row by row.
    const int full = std::max<int>(ctx.state.FieldsPerSet, n);
    const int columns = tileGridColumns(full);
    const int rows = (full + columns - 1) / columns;
    const QSize area = mdiArea->viewport()->size();
    const QSize cell(area.width() / columns, area.height() / rows);
    // One size of lettering for the whole set: the largest with which every tile fits its cell.
    double points = 9;
    for (frmFieldGraph* tile : TileWindows) {
        if (!tile) continue;  // element 0, or a tile the user closed
        const int frame = tile->parentWidget()->minimumSizeHint().width() - tile->minimumSizeHint().width();
        points = std::min(points, tile->letteringFor(cell.width() - frame));
    }
    QSize smallest(0, 0);
    for (frmFieldGraph* tile : TileWindows) {
        if (!tile) continue;
        tile->setLettering(points);
        smallest = smallest.expandedTo(tile->parentWidget()->minimumSizeHint());
    }
    // Only an area too small for the lettering makes the tiles overflow it (and the scroll bars appear).
    const int w = std::max(cell.width(), smallest.width());
    const int h = std::max(cell.height(), smallest.height());
    for (int position = 1; position <= n; ++position) {
        QMdiSubWindow* frame = frames[std::size_t(position)];
        if (!frame) continue;  // closed by the user: its place stays empty
        const int row = (position - 1) / columns, column = (position - 1) % columns;
        frame->setGeometry(column * w, row * h, w, h);
    }
}

void frmGraphs::sortBy(const char* key) {
    SortFieldTiles(ctx.state.FieldTiles, key);
    // The set keeps its positions and shows the records that now stand there.
    UnloadFieldTiles();
    buildSet();
}

void frmGraphs::m_next12_Click() {
    if (auto message = nextFieldSet(ctx.state, TileRecordCount)) {
        ctx.messages.show(*message, "Pelvane");
        return;
    }
    UnloadFieldTiles();
    buildSet();
}

void frmGraphs::m_prior12_Click() {
    if (auto message = priorFieldSet(ctx.state, TileRecordCount)) {
        ctx.messages.show(*message, "Pelvane");
        return;
    }
    UnloadFieldTiles();
    buildSet();
}

void frmGraphs::m_exit_Click() {
    screens().unload(kName);
}

void frmGraphs::selectField(int slot) {
    auto& st = ctx.state;
    if (slot < 1 || slot > st.FieldCount) return;
    st.CurrentField = static_cast<std::int16_t>(slot);
    screens().unload(kName);
    screens().showModeless(frmField::kName);
    if (auto* options = qobject_cast<frmField*>(screens().loadedForm(frmField::kName)))
        options->SelectField();
}

}  // namespace pelvane
