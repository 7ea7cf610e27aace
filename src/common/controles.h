#pragma once

#include <QStringList>

class CajaLineas;
class QAbstractItemView;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QListWidget;

// A radio group: the QRadioButton children of a group box, numbered in the
// order of their names ("Lugar_0", "Lugar_1", …), so that checkedId() is the
// selected item's index (-1 with none) and idClicked() the user's click.
// Tabbing into the group lands on its selected item; Home and End choose its
// first and last item, as the arrow keys choose the next one.
QButtonGroup *grupoDeRadio(QGroupBox &box);

// A list that only shows what the program writes: its lines can be selected
// and copied (Ctrl+C copies the selected lines, or all of them), a click
// focuses it, Tab passes it by. It looks like a read-only edit.
void listaDeResultado(QAbstractItemView &list);

// Selects from the program: no change handler runs, only the user's choices
// run them.
void eligeSinAviso(QComboBox &list, int index);
void eligeSinAviso(QListWidget &list, int row);
void eligeSinAviso(CajaLineas &list, int row);

// Appends lines to a list box at once, every line lineHeight pixels high; the
// box scrolls as wide as its widest line. The box gets a delegate of its own.
void anadeLineas(QListWidget &list, const QStringList &lines, int lineHeight);
void anadeLineas(CajaLineas &list, const QList<QStringView> &lines, int lineHeight);
