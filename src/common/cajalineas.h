#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QListView>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// The lines of a list box, kept compactly: one buffer for all of them, in
// Latin-1 while every line fits it (one byte a character, as the catalogue
// files are), in UTF-16 once one does not; plus where each line starts.
class LineasCompactas : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void append(const QList<QStringView> &lines);
    void clear();
    QString text(int row) const;
    int count() const { return int(m_inicios.size()) - 1; }
    // The size of every line, as the view's delegate asks it (Qt::SizeHintRole).
    void setTamanoLinea(QSize size) { m_tamano = size; }
    QSize tamanoLinea() const { return m_tamano; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    void aUtf16();

    QByteArray m_latin1;
    QString m_utf16;
    bool m_enLatin1 = true;
    QSize m_tamano;
    QList<qsizetype> m_inicios{0}; // line i runs from m_inicios[i] to m_inicios[i + 1]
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
