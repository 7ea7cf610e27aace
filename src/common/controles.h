#pragma once

#include <QStringList>

class CajaLineas;
class QAbstractItemView;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QListWidget;
class TextoCompacto;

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
// Puts in a list box, in place of its lines, the lines that run from
// inicios[i] up to fines[i] in texto, sharing its buffer (with no inicios,
// each line starts where the one before ends); every line lineHeight pixels
// high, and the box as wide as its widest line.
void muestraLineas(CajaLineas &list, const TextoCompacto &texto, QList<qsizetype> inicios, QList<qsizetype> fines,
                   int lineHeight);

// The busy cursor over the program's windows while it lives, when asked for:
// a long load that holds the window up. However the scope is left, the
// cursor is restored.
class CursorOcupado
{
public:
    explicit CursorOcupado(bool muestra = true);
    ~CursorOcupado();
    CursorOcupado(const CursorOcupado &) = delete;
    CursorOcupado &operator=(const CursorOcupado &) = delete;

private:
    bool m_muestra;
};
