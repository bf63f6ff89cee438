#pragma once
// The controls the two entry windows (irrigation and rainfall, cutting dates) build alike.

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <array>
#include <string>

#include "fields/water_entry.h"
#include "platform/messages.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/widgets.h"

namespace pelvane::entry {

inline QFont arial(double points, bool bold = false) {
    return fontOf("Arial", points, bold);
}

inline QLabel* label(QWidget* parent, const QString& name, const QString& text, bool bold = true) {
    return namedLabel(parent, name, text, arial(9, bold));
}

// A text box named by its label, for the buddy keys and screen readers.
inline QLineEdit* box(QWidget* parent, const char* name, QLabel* title, int width) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setFont(arial(9.75));
    b->setMinimumWidth(width);
    nameByTitle(b, title);
    return b;
}

// Enter on a focused button presses it, as on the classic forms.
inline QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                           const QString& colour = {}) {
    QPushButton* b = namedButton(parent, name, caption, arial(9, true));
    b->setMinimumSize(80, 28);
    b->setAutoDefault(true);
    if (!colour.isEmpty()) setButtonColour(b, colour);
    return b;
}

// The list of one kind of entry under its heading; one line can be picked at a time.
inline QListWidget* list(QWidget* parent, const char* name, QLabel* heading) {
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    QFont f("Courier New");
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(10);
    l->setFont(f);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setMinimumHeight(180);
    nameByTitle(l, heading);
    return l;
}

// The first picked line of a list, or null.
inline QListWidgetItem* firstSelected(QListWidget* l) {
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected()) return l->item(i);
    return nullptr;
}

inline void refuse(Messages& messages, const Refusal& r) {
    messages.show(r.text, r.title, Buttons::Ok, Icon::None);
}

// Leaves an entry window: it is unloaded and Field Options shows the field's summary again.
void returnToFieldOptions(QtScreens& screens, const char* window);

}  // namespace pelvane::entry
