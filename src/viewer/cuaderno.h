#pragma once

#include <QStackedWidget>
#include <QStringList>

class PestanasCuaderno;

// A notebook whose tabs stand in several rows (a fixed number per row) over one
// page area. Its pages are those of the QStackedWidget it is; currentIndex(),
// setCurrentIndex() and currentChanged() work as there. To a screen reader its
// rows of tabs are one tab bar: a page tab list with a page tab per caption.
class CuadernoMultifila : public QStackedWidget
{
    Q_OBJECT
public:
    explicit CuadernoMultifila(QWidget *parent = nullptr);

    // One caption per page, in page order, perRow of them in each row.
    void setPestanas(const QStringList &captions, int perRow, const QFont &font);
    QString tabText(int index) const;
    QRect tabRect(int index) const; // in this widget's coordinates
    int tabCount() const { return int(m_pestanas.size()); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class PestanasCuaderno;
    void colocaCabecera();

    PestanasCuaderno *m_cabecera;
    QStringList m_pestanas;
    int m_porFila = 1;
};
