#include "cuaderno.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

class CuadernoMultifila::Cabecera : public QWidget
{
public:
    explicit Cabecera(CuadernoMultifila &cuaderno) : QWidget(&cuaderno), m_cuaderno(cuaderno)
    {
        setFocusPolicy(Qt::StrongFocus);
        setObjectName(QStringLiteral("pestanas"));
    }

    int filas() const
    {
        const int n = int(m_cuaderno.m_pestanas.size());
        return n == 0 ? 0 : (n + m_cuaderno.m_porFila - 1) / m_cuaderno.m_porFila;
    }
    int altoFila() const { return fontMetrics().height() + 6; }

    QRect rectangulo(int index) const
    {
        const int perRow = m_cuaderno.m_porFila;
        const int row = index / perRow;
        const int column = index % perRow;
        const int left = column * width() / perRow;
        const int right = (column + 1) * width() / perRow;
        return QRect(left, row * altoFila(), right - left, altoFila());
    }

    int indiceEn(QPoint pos) const
    {
        for (int i = 0; i < m_cuaderno.m_pestanas.size(); ++i) {
            if (rectangulo(i).contains(pos))
                return i;
        }
        return -1;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        const int current = m_cuaderno.currentIndex();
        for (int i = 0; i < m_cuaderno.m_pestanas.size(); ++i) {
            QStyleOptionTab option;
            option.initFrom(this);
            option.shape = QTabBar::RoundedNorth;
            option.rect = rectangulo(i);
            option.text = m_cuaderno.m_pestanas.at(i);
            const int column = i % m_cuaderno.m_porFila;
            option.position = column == 0 ? QStyleOptionTab::Beginning
                            : column == m_cuaderno.m_porFila - 1 ? QStyleOptionTab::End
                                                                 : QStyleOptionTab::Middle;
            option.state &= ~QStyle::State_HasFocus;
            if (i == current) {
                option.state |= QStyle::State_Selected;
                if (hasFocus())
                    option.state |= QStyle::State_HasFocus;
            }
            painter.drawControl(QStyle::CE_TabBarTab, option);
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        const int index = indiceEn(event->position().toPoint());
        if (event->button() == Qt::LeftButton && index >= 0)
            m_cuaderno.setCurrentIndex(index);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        const int n = int(m_cuaderno.m_pestanas.size());
        const int current = m_cuaderno.currentIndex();
        int next = current;
        switch (event->key()) {
        case Qt::Key_Left: next = current - 1; break;
        case Qt::Key_Right: next = current + 1; break;
        case Qt::Key_Up: next = current - m_cuaderno.m_porFila; break;
        case Qt::Key_Down: next = current + m_cuaderno.m_porFila; break;
        case Qt::Key_Home: next = 0; break;
        case Qt::Key_End: next = n - 1; break;
        default: QWidget::keyPressEvent(event); return;
        }
        if (next >= 0 && next < n && next != current)
            m_cuaderno.setCurrentIndex(next);
    }

private:
    CuadernoMultifila &m_cuaderno;
};

CuadernoMultifila::CuadernoMultifila(QWidget *parent)
    : QStackedWidget(parent), m_cabecera(new Cabecera(*this))
{
    setFrameShape(QFrame::NoFrame);
    connect(this, &QStackedWidget::currentChanged, this, [this](int index) {
        m_cabecera->setAccessibleName(tabText(index));
        m_cabecera->update();
    });
}

void CuadernoMultifila::setPestanas(const QStringList &captions, int perRow, const QFont &font)
{
    m_pestanas = captions;
    m_porFila = qMax(1, perRow);
    m_cabecera->setFont(font);
    m_cabecera->setAccessibleName(tabText(currentIndex()));
    colocaCabecera();
}

QString CuadernoMultifila::tabText(int index) const
{
    return m_pestanas.value(index);
}

QRect CuadernoMultifila::tabRect(int index) const
{
    return m_cabecera->rectangulo(index).translated(m_cabecera->pos());
}

void CuadernoMultifila::colocaCabecera()
{
    const int height = m_cabecera->filas() * m_cabecera->altoFila();
    m_cabecera->setGeometry(0, 0, width(), height);
    // The pages sit in a tab-widget frame under the rows of tabs.
    setContentsMargins(2, height + 2, 2, 2);
    update();
}

void CuadernoMultifila::resizeEvent(QResizeEvent *event)
{
    QStackedWidget::resizeEvent(event);
    colocaCabecera();
}

void CuadernoMultifila::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(0, m_cabecera->height(), 0, 0);
    frame.shape = QTabBar::RoundedNorth;
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}
