#pragma once

#include "textocompacto.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QListView>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// The lines of a list box, kept compactly: one buffer for all of them (a
// TextoCompacto: Latin-1 while every line fits it), plus where each line
// starts and ends. The buffer may be another's, shared: a catalogue's lines
// are shown without a copy of their text.
class LineasCompactas : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void append(const QList<QStringView> &lines);
    // The lines from inicios[i] up to fines[i] of texto, in place of the ones
    // there were; with no inicios, each line starts where the one before ends
    // (the first at 0).
    void comparte(const TextoCompacto &texto, QList<qsizetype> inicios, QList<qsizetype> fines);
    void clear();
    QString text(int row) const;
    qsizetype largo(int row) const { return m_fines[row] - inicio(row); }
    int count() const { return int(m_fines.size()); }
    // The size of every line, as the view's delegate asks it (Qt::SizeHintRole).
    void setTamanoLinea(QSize size) { m_tamano = size; }
    QSize tamanoLinea() const { return m_tamano; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    TextoCompacto m_texto;
    QSize m_tamano;
    qsizetype inicio(int row) const { return !m_inicios.isEmpty() ? m_inicios[row] : row > 0 ? m_fines[row - 1] : 0; }

    // Line i runs from m_inicios[i] up to m_fines[i]; with no m_inicios, from
    // where the line before ends.
    QList<qsizetype> m_inicios;
    QList<qsizetype> m_fines;
};

// A list box of many lines that costs little per line: a list view over
// LineasCompactas. It keeps what the program needs of a list box: one
// selectable line at a time, the current row, keyboard search, and a
// currentRowChanged() signal that a selection from the program does not emit
// when the box's signals are blocked (see eligeSinAviso).
//
// Until the box is first shown, the view is not attached to its lines: it
// keeps the current row itself, and attaches them, with that row selected,
// when it is shown or when its view is asked for (vista()). A window of many
// boxes on hidden pages then starts without paying for views it does not show.
class CajaLineas : public QListView
{
    Q_OBJECT
public:
    explicit CajaLineas(QWidget *parent = nullptr);

    int count() const { return m_lineas.count(); }
    int currentRow() const;
    void setCurrentRow(int row);
    QString text(int row) const { return m_lineas.text(row); }
    // The selected line's text; none when no line is selected.
    std::optional<QString> currentText() const;

    LineasCompactas &lineas() { return m_lineas; }
    // The view attached to its lines: model(), selectionModel() and
    // visualRect() then speak of them.
    CajaLineas &vista();

signals:
    void currentRowChanged(int row);

protected:
    void showEvent(QShowEvent *event) override;

private:
    LineasCompactas m_lineas;
    bool m_unida = false;
    int m_fila = -1; // the current row while the view is not attached
};
