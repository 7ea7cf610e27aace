#include "buscador.h"

#include "aspecto.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

constexpr QSize tamanoVentana(520, 400);
constexpr int margen = 4;

// A result in two lines: its name, in bold, and its price at the right; its
// place under them, in the colour of secondary text.
class DelegadoResultado : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem fondo = option;
        initStyleOption(&fondo, index);
        fondo.text.clear();
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &fondo, painter, widget);

        const bool elegida = option.state & QStyle::State_Selected;
        const QPalette::ColorGroup grupo = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        const QColor texto = option.palette.color(grupo, elegida ? QPalette::HighlightedText : QPalette::Text);
        QColor secundario = texto;
        if (!elegida)
            secundario = option.palette.color(grupo, QPalette::PlaceholderText);

        const QRect caja = option.rect.adjusted(margen, margen / 2, -margen, -margen / 2);
        const int alto = caja.height() / 2;
        const QRect primera(caja.left(), caja.top(), caja.width(), alto);
        const QRect segunda(caja.left(), caja.top() + alto, caja.width(), caja.height() - alto);

        painter->save();
        const QString precio = index.data(ModeloResultados::PrecioRol).toString();
        const int anchoPrecio = option.fontMetrics.horizontalAdvance(precio);
        painter->setPen(texto);
        painter->drawText(primera, Qt::AlignRight | Qt::AlignVCenter, precio);
        QFont negrita = option.font;
        negrita.setBold(true);
        painter->setFont(negrita);
        const QFontMetrics medidas(negrita);
        const int anchoNombre = primera.width() - anchoPrecio - 2 * margen;
        painter->drawText(primera.adjusted(0, 0, -anchoPrecio - 2 * margen, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          medidas.elidedText(index.data().toString(), Qt::ElideRight, anchoNombre));
        painter->setFont(option.font);
        painter->setPen(secundario);
        painter->drawText(segunda, Qt::AlignLeft | Qt::AlignVCenter,
                          option.fontMetrics.elidedText(index.data(ModeloResultados::LugarRol).toString(),
                                                        Qt::ElideRight, segunda.width()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return {option.rect.width(), 2 * option.fontMetrics.height() + margen};
    }
};

} // namespace

Buscador::Buscador(ModeloResultados::Lugares lugar, ModeloResultados::Lineas linea, QWidget *parent)
    : QDialog(parent), m_consulta(new QLineEdit(this)), m_resultados(new QListView(this)), m_cuenta(new QLabel(this)),
      m_modelo(std::move(lugar), std::move(linea), this)
{
    setObjectName(QStringLiteral("buscador"));
    fijaAspecto(*this, tamanoVentana);
    setWindowTitle(QStringLiteral("Buscar en el catálogo"));

    auto *etiqueta = new QLabel(QStringLiteral("&Buscar:"), this);
    etiqueta->setBuddy(m_consulta);
    m_consulta->setObjectName(QStringLiteral("consulta"));
    m_consulta->setAccessibleName(QStringLiteral("Buscar"));
    m_consulta->setAccessibleDescription(QStringLiteral("Palabras del nombre o la descripción de un artículo"));
    m_consulta->installEventFilter(this);

    m_resultados->setObjectName(QStringLiteral("resultados"));
    m_resultados->setAccessibleName(QStringLiteral("Resultados"));
    m_resultados->setModel(&m_modelo);
    m_resultados->setItemDelegate(new DelegadoResultado(m_resultados));
    m_resultados->setUniformItemSizes(true);
    m_resultados->setSelectionMode(QAbstractItemView::SingleSelection);
    m_resultados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The line edit keeps the focus: the list is moved through from there.
    m_resultados->setFocusPolicy(Qt::NoFocus);

    m_cuenta->setObjectName(QStringLiteral("cuenta"));
    // Its name is its text, "12 artículos".
    m_cuenta->setAccessibleDescription(QStringLiteral("Número de resultados"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(etiqueta);
    layout->addWidget(m_consulta);
    layout->addWidget(m_resultados, 1);
    layout->addWidget(m_cuenta);

    connect(m_consulta, &QLineEdit::textChanged, this, &Buscador::refresca);
    connect(m_consulta, &QLineEdit::returnPressed, this, [this] { elige(m_resultados->currentIndex()); });
    connect(m_resultados, &QListView::doubleClicked, this, &Buscador::elige);
    refresca();
}

void Buscador::fijaIndice(const IndiceBusqueda *indice)
{
    m_indice = indice;
    refresca();
}

void Buscador::abre()
{
    m_consulta->selectAll();
    m_consulta->setFocus();
    show();
    raise();
    activateWindow();
}

bool Buscador::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_consulta && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QCoreApplication::sendEvent(m_resultados, event);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Buscador::refresca()
{
    m_modelo.busca(m_indice, m_consulta->text());
    if (m_modelo.rowCount() > 0)
        m_resultados->setCurrentIndex(m_modelo.index(0));
    m_cuenta->setText(ModeloResultados::textoCuenta(m_modelo.encontrados()));
}

void Buscador::elige(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const ResultadoBusqueda resultado = m_modelo.resultado(index.row());
    hide();
    emit elegido(resultado);
}
