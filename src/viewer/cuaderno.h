#pragma once

#include <QStackedWidget>
#include <QStringList>

// A notebook whose tabs stand in several rows (a fixed number per row) over one
// page area. Its pages are those of the QStackedWidget it is; currentIndex(),
// setCurrentIndex() and currentChanged() work as there.
class CuadernoMultifila : public QStackedWidget
{
    Q_OBJECT
public:
    explicit CuadernoMultifila(QWidget *parent = nullptr);

    // One caption per page, in page order, perRow of them in each row.
    void setPestanas(const QStringList &captions, int perRow, const QFont &font);
    QString tabText(int index) const;
    QRect tabRect(int index) const; // in this widget's coordinates

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Cabecera;
    friend class Cabecera;
    void colocaCabecera();

    Cabecera *m_cabecera;
    QStringList m_pestanas;
    int m_porFila = 1;
};
